// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/change_grave.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/support/ready_run.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tombwright::testing {

// What the run tests share: a folder for the team file, and a window whose path box names it.
// Public, so that rows of a table can arrange a run through it.
struct TeamFileRun {
    // The team file, the path, the names and the grave as `given` has them.
    void arrange(const ReadyRun& given = {});
    // Only the names and the grave, for a file the test puts in place itself.
    void typeAndChoose(const ReadyRun& given = {});
    std::filesystem::path useFile(const Bytes& bytes, std::string_view name = teamFileName);
    void typeNames(std::u16string teamName, std::u16string wormName);
    // One whole run, as its transcript; how it ended is kept in `result`.
    Lines run(TeamFileAccess& access = platformTeamFileAccess());

    ScratchFolder dir;
    std::filesystem::path file;
    RecordingWindow window;
    RunResult result;
};

} // namespace tombwright::testing
