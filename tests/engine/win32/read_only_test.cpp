// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/engine/win32/read_only_file.h"
#include "tests/support/ready_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

// Refused by the program itself, so the run ends the same whether the system would have let it
// write (Wine run as root, a program with backup rights) or not; the Windows suite runs it both
// ways.
TEST(ReadOnlyTeamFile, LoadsThenShowsTheWriteFailureAndStaysUnchanged) {
    TeamFileRun run;
    run.arrange();
    const ReadOnlyAttribute readOnly(run.file);
    ASSERT_TRUE(readOnly.set());

    EXPECT_TRUE(endedInWriteFailure(run.run()));
    EXPECT_EQ(run.result, failedWrite(reasons::readOnly));
    EXPECT_EQ(readAll(run.file), readyTeamFile());
}

} // namespace
} // namespace tombwright::testing
