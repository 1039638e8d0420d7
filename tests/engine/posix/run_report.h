// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/run_result.h"
#include "tests/engine/posix/child_process.h"
#include "tests/engine/run_transcripts.h"

#include <optional>
#include <string>

// How a run made in another process tells the test what it did: its transcript, a line each,
// then "ended", the run's end as a number and its reason. A line "skip: why" instead says that
// the other process could not set up the case.
namespace tombwright::testing {

inline std::string endedLine(const RunResult& result) {
    return "ended " + std::to_string(static_cast<int>(result.end)) + " " + result.reason;
}

struct ReportedRun {
    Lines transcript;
    std::optional<RunResult> result; // none if the process ended before the run did
    std::string skipped;             // why the case could not be set up, if it could not
};

inline ReportedRun receiveRun(ChildProcess& child) {
    ReportedRun run;
    while (const auto line = child.receive()) {
        if (line->starts_with("skip: ")) {
            run.skipped = line->substr(6);
            break;
        }
        if (line->starts_with("ended ")) {
            const std::size_t space = line->find(' ', 6);
            run.result = RunResult{static_cast<RunEnd>(std::stoi(line->substr(6, space - 6))),
                                   space == std::string::npos ? "" : line->substr(space + 1)};
            break;
        }
        run.transcript.push_back(*line);
    }
    return run;
}

inline void sendRun(const ChildProcess::Channel& channel, const Lines& transcript,
                    const RunResult& result) {
    for (const std::string& line : transcript)
        channel.send(line);
    channel.send(endedLine(result));
}

} // namespace tombwright::testing
