// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/win32/windows_api.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"
#include "tests/engine/win32/read_only_file.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

// Refused by the program itself, so the run ends the same whether the system would have let it
// write (Wine run as root, a program with backup rights) or not; the Windows suite runs it both
// ways.
TEST(ReadOnlyTeamFile, LoadsThenShowsTheWriteFailureAndStaysUnchanged) {
    ScratchDir dir;
    const Bytes before = teamFile(600, 30, u"Bravo", u"Alpha");
    const fs::path file = dir.write("Wg.wwp", before);
    const ReadOnlyAttribute readOnly(file);
    ASSERT_TRUE(readOnly.set());

    RecordingWindow window;
    window.text1 = file.u16string();
    window.text2 = u"Bravo";
    window.text3 = u"Alpha";
    window.listIndex = 0x7F;
    const RunResult result = changeGrave(window);

    EXPECT_TRUE(endedInWriteFailure(window.transcript));
    EXPECT_EQ(result, failedWrite(reasons::readOnly));
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace tombwright::testing
