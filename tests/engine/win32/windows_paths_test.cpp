/*
 * Runs changeGrave on real Windows paths and compares the boxes it shows and the bytes it leaves.
 * One test writes the same file under four spellings of its path and expects the same single
 * changed byte each time. The other gives it things that open like files but are none, and expects
 * a failed load and an idle window. Each row gets its own RecordingWindow, so no transcript
 * carries over.
 */
#include "change_grave.h"
#include "recording_window.h"
#include "run_transcripts.h"
#include "scratch_dir.h"
#include "windows_api.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

std::u16string withSlashes(std::u16string path) {
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return path;
}

// The path box holds whatever the chooser or the user put there; Windows reads all of these
// as the same file.
TEST(WindowsPaths, ARunChangesTheFileWhicheverWayThePathIsWritten) {
    ScratchDir dir;
    const Bytes before = teamFile(600, 30, u"Bravo", u"Alpha");
    const std::u16string folder = dir.path().u16string();
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"backslashes", folder + u"\\Wg.wwp"},
        {"slashes", withSlashes(folder) + u"/Wg.wwp"},
        {"doubled backslash, as the chooser gives at a drive's root", folder + u"\\\\Wg.wwp"},
        {"other letter case", folder + u"\\WG.WWP"},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        // Written afresh for each spelling; otherwise the grave left by the previous row would
        // hide a run that wrote nothing.
        const fs::path file = dir.write("Wg.wwp", before);
        RecordingWindow window;
        window.text1 = path;
        window.text2 = u"Bravo";
        window.text3 = u"Alpha";
        window.listIndex = 0x7F;
        changeGrave(window);
        EXPECT_EQ(boxesOf(window.transcript),
                  Lines{successBox("Bravo", "7F - Flame 5 (Smallest)")});
        Bytes expected = before;
        // The team stands at 30 and its grave 220 bytes on, at 250, where the filler had left 4.
        expected[250] = 0x7F;
        EXPECT_EQ(readAll(file), expected);
    }
}

// Devices and pipes open like files; none of them may pass for a team file.
TEST(WindowsPaths, DevicesAndPipesFailTheLoad) {
    // The process id keeps test processes running side by side from claiming the same pipe name.
    const std::wstring pipeName =
        L"\\\\.\\pipe\\tombwright-test-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                           4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"the null device", u"NUL"},
        {"a named pipe that is waiting for a client",
         std::u16string(pipeName.begin(), pipeName.end())},
    };
    // The checks inside are EXPECTs, which do not return early, so a failing row still reaches
    // CloseHandle.
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        RecordingWindow window;
        window.text1 = path;
        window.text2 = u"Bravo";
        window.text3 = u"Alpha";
        changeGrave(window);
        EXPECT_EQ(boxesOf(window.transcript), Lines{loadFailedBox()});
        EXPECT_TRUE(endsIdle(window.transcript));
    }
    ::CloseHandle(pipe);
}

} // namespace
} // namespace tombwright::testing
