// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/failure_reasons.h"
#include "engine/grave_write.h"
#include "engine/run_result.h"
#include "engine/utf16.h"
#include "tests/graves/grave_texts.h"
#include "tests/support/run_cases.h"
#include "tests/support/run_texts.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

// Beside RunResult, where GoogleTest looks for its printer.
namespace tombwright {

inline void PrintTo(const RunResult& result, std::ostream* out) {
    static constexpr const char* ends[] = {
        "succeeded",          "nameTooShort",        "teamNotFound",
        "wormNotFound",       "loadFailed",          "searchOrWriteFailed",
        "customGraveRefused", "defaultGraveRefused", "graveMayBeWritten"};
    *out << ends[static_cast<int>(result.end)];
    if (!result.reason.empty())
        *out << " (" << result.reason << ")";
}

} // namespace tombwright

// Pieces of run transcripts, as a RecordingWindow writes them, from the texts the user reads.
namespace tombwright::testing {

using Lines = std::vector<std::string>;

inline Lines joinedLines(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline std::string status(std::u16string_view text) {
    return "status \"" + toUtf8(text) + "\"";
}

inline std::string box(std::u16string_view title, std::u16string_view text) {
    return "box \"" + toUtf8(title) + "\" \"" + toUtf8(text) + "\"";
}

inline const Lines disableAll = {"disable Command1", "disable Command2", "disable Command3",
                                 "disable Combo1",   "disable Text2",    "disable Text3"};
inline const Lines enableAll = {"enable Command1", "enable Command2", "enable Command3",
                                "enable Combo1",   "enable Text2",    "enable Text3"};

// How every run that gets past the name test begins: busy.
inline const Lines turnBusy = joinedLines({disableAll, {status(statusLoading)}});

inline const Lines returnToIdle = joinedLines({enableAll, {status(statusIdle)}});

inline std::string loadFailedBox() {
    return box(titleError, loadFailedText);
}
inline std::string unknownErrorBox() {
    return box(titleError, unknownErrorText);
}
inline std::string graveMayBeWrittenBox(std::u16string_view path) {
    return box(titleError, graveMayBeWrittenText(path));
}
inline std::string successBox(std::string_view team, std::string_view grave) {
    return box(titleComplete, successText(fromUtf8(team), fromUtf8(grave)));
}
// The box of a run that wrote the last grave, 7F, as most runs in these tests do.
inline std::string lastGraveSuccessBox(std::string_view team) {
    return successBox(team, toUtf8(lastGraveText));
}

// The whole transcript of a run that shows `row`'s box: busy, unless its names were too short
// to start; each status text; the controls enabled again before the box if it says the grave
// was written, else after it; and idle.
inline Lines transcriptOf(const RunCase& row) {
    const std::string shown = box(row.title, row.text);
    if (row.statuses.empty())
        return {shown};
    Lines lines = disableAll;
    for (const std::u16string_view text : row.statuses)
        lines.push_back(status(text));
    if (row.enabledUnderBox)
        lines.insert(lines.end(), enableAll.begin(), enableAll.end());
    lines.push_back(shown);
    if (!row.enabledUnderBox)
        lines.insert(lines.end(), enableAll.begin(), enableAll.end());
    lines.push_back(status(statusIdle));
    return lines;
}

// The boxes a run showed, in order.
inline Lines boxesOf(const Lines& transcript) {
    Lines boxes;
    for (const std::string& line : transcript)
        if (line.starts_with("box "))
            boxes.push_back(line);
    return boxes;
}

// The status text in place when the first box came up; "unchanged" if the run set none.
inline std::string statusAtFirstBox(const Lines& transcript) {
    std::string last = "unchanged";
    for (const std::string& line : transcript) {
        if (line.starts_with("box "))
            return last;
        if (line.starts_with("status "))
            last = line;
    }
    return last;
}

// Idle again: the six controls' last changes enable them in order, and the status text is empty.
inline bool endsIdle(const Lines& transcript) {
    Lines lastChanges;
    for (auto line = transcript.rbegin(); line != transcript.rend() && lastChanges.size() < 6;
         ++line)
        if (line->starts_with("enable ") || line->starts_with("disable "))
            lastChanges.insert(lastChanges.begin(), *line);
    return lastChanges == enableAll && !transcript.empty() &&
           transcript.back() == status(statusIdle);
}

// The run showed exactly `expectedBox`, with `statusUnderBox` in place while it was up, and
// ended with the window idle again.
inline ::testing::AssertionResult endedWith(const Lines& transcript, const std::string& expectedBox,
                                            const std::string& statusUnderBox) {
    if (boxesOf(transcript) != Lines{expectedBox})
        return ::testing::AssertionFailure() << "the boxes were not just " << expectedBox << " but "
                                             << ::testing::PrintToString(boxesOf(transcript));
    if (statusAtFirstBox(transcript) != statusUnderBox)
        return ::testing::AssertionFailure()
               << "under the box stood " << statusAtFirstBox(transcript) << ", not "
               << statusUnderBox;
    if (!endsIdle(transcript))
        return ::testing::AssertionFailure() << "the window was not idle at the end";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult endedInLoadFailure(const Lines& transcript) {
    return endedWith(transcript, loadFailedBox(), status(statusLoading));
}

inline ::testing::AssertionResult endedInWriteFailure(const Lines& transcript) {
    return endedWith(transcript, unknownErrorBox(), status(statusWriting));
}

// A failed write that the run could not undo for certain, with the path of the file it names.
inline ::testing::AssertionResult endedSayingTheGraveMayBeWritten(const Lines& transcript,
                                                                  std::u16string_view path) {
    return endedWith(transcript, graveMayBeWrittenBox(path), status(statusWriting));
}

inline RunResult endedAs(RunEnd end) {
    return {end, {}};
}
// A run that failed in its load or its write for the given reason.
inline RunResult failedLoad(std::string_view reason) {
    return {RunEnd::loadFailed, std::string(reason)};
}
inline RunResult failedWrite(std::string_view reason) {
    return {RunEnd::searchOrWriteFailed, std::string(reason)};
}
// A write that failed for `reason` and could not be undone for `whyNotUndone`.
inline RunResult graveMayBeWritten(std::string_view reason, std::string_view whyNotUndone) {
    return {RunEnd::graveMayBeWritten,
            GraveMayBeWritten::graveMayBeWrittenReason(reason, whyNotUndone)};
}

} // namespace tombwright::testing
