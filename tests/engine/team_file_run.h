// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/change_grave.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tombwright::testing {

// What the run tests share: a folder for the team file, and a window whose path box names it.
// Public, so that rows of a table can arrange a run through it.
struct TeamFileRun {
    std::filesystem::path useFile(const Bytes& bytes, std::string_view name = "Wg.wwp") {
        file = dir.write(name, bytes);
        window.text1 = file.u16string();
        return file;
    }
    void typeNames(std::u16string teamName, std::u16string wormName) {
        window.text2 = std::move(teamName);
        window.text3 = std::move(wormName);
    }
    // One whole run, as its transcript; how it ended is kept in `result`.
    Lines run(TeamFileAccess& access = platformTeamFileAccess()) {
        window.transcript.clear();
        result = changeGrave(window, access);
        return window.transcript;
    }

    ScratchDir dir;
    std::filesystem::path file;
    RecordingWindow window;
    RunResult result;
};

} // namespace tombwright::testing
