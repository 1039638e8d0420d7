// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;

// Works on its own copy, so the caller's folder string keeps its backslashes.
std::u16string withSlashes(std::u16string path) {
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return path;
}

// The path box holds whatever the chooser or the user put there; Windows reads all of these
// as the same file.
class PathSpellings : public ::testing::TestWithParam<Row<std::u16string (*)(std::u16string)>>,
                      protected TeamFileRun {};

// The row's function gets the scratch folder at run time and builds the text for the path box from
// it.
TEST_P(PathSpellings, ChangeTheSameFile) {
    arrange();
    window.text1 = GetParam().value(dir.path().u16string());
    EXPECT_EQ(boxesOf(run()), Lines{lastGraveSuccessBox("Bravo")});
    EXPECT_EQ(result, endedAs(RunEnd::succeeded));
    // Reads back through the fixture's own path, not the spelling under test, so the change is
    // shown to have landed in that very file. Comparing the whole content also catches a change
    // anywhere else in it.
    EXPECT_EQ(readAll(file), withByte(readyTeamFile(), readyGraveAt, 0x7F));
}

// The unary plus turns each lambda into a plain function pointer, which lets Row deduce the type
// the fixture takes. Without it each row would have a closure type of its own.
INSTANTIATE_TEST_SUITE_P(
    Spellings, PathSpellings,
    ::testing::Values(
        Row{"backslashes", +[](std::u16string folder) { return folder + u"\\Wg.wwp"; }},
        Row{"slashes", +[](std::u16string folder) { return withSlashes(folder) + u"/Wg.wwp"; }},
        // As the chooser gives it at a drive's root.
        Row{"doubledBackslash", +[](std::u16string folder) { return folder + u"\\\\Wg.wwp"; }},
        Row{"otherLetterCase", +[](std::u16string folder) { return folder + u"\\WG.WWP"; }}),
    RowName());

// A pipe server waiting for its first client; it can tell whether one came.
class ListeningPipe {
public:
    // The process id in the name keeps test programs running side by side apart. The overlapped
    // flag lets ConnectNamedPipe return at once instead of blocking until a client comes.
    ListeningPipe()
        : name_(L"\\\\.\\pipe\\tombwright-test-" + std::to_wstring(::GetCurrentProcessId())),
          pipe_(::CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr)),
          event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        waiting_.hEvent = event_;
        // For an overlapped pipe, a false return with ERROR_IO_PENDING is the good case: the wait
        // has begun and no client is there yet. The order of the conditions keeps GetLastError
        // next to the call it belongs to.
        listening_ = pipe_ != INVALID_HANDLE_VALUE && !::ConnectNamedPipe(pipe_, &waiting_) &&
                     ::GetLastError() == ERROR_IO_PENDING;
    }
    ~ListeningPipe() {
        ::CancelIo(pipe_);
        ::CloseHandle(pipe_);
        ::CloseHandle(event_);
    }
    // The pending wait refers to waiting_ by its address, so a copy could not take it over, and
    // both objects would close the same handles.
    ListeningPipe(const ListeningPipe&) = delete;
    ListeningPipe& operator=(const ListeningPipe&) = delete;

    bool listening() const { return listening_; }
    // A zero timeout just looks. The event is manual-reset, so looking doesn't clear it and the
    // answer stays the same when asked again.
    bool sawAClient() const { return ::WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }
    std::u16string path() const { return std::u16string(name_.begin(), name_.end()); }

private:
    // Must stay ahead of pipe_, whose initializer uses the name.
    std::wstring name_;
    HANDLE pipe_;
    HANDLE event_;
    OVERLAPPED waiting_{};
    bool listening_ = false;
};

TEST(WindowsPaths, AListeningPipeIsRefusedWithoutBeingConnected) {
    const ListeningPipe pipe;
    // Without a pipe that is really waiting, the absence of a client would prove nothing.
    ASSERT_TRUE(pipe.listening());
    TeamFileRun run;
    run.arrange();
    run.window.text1 = pipe.path();
    const Lines transcript = run.run();
    // Checked apart from the load failure, since a run could open the pipe first and still end in
    // the same message.
    EXPECT_FALSE(pipe.sawAClient()) << "the run connected to the pipe";
    EXPECT_TRUE(endedInLoadFailure(transcript));
    EXPECT_EQ(run.result, failedLoad(reasons::deviceName));
}

// Devices open like files, and opening one can do something: none may be opened at all.
class DeviceNames : public ::testing::TestWithParam<Row<std::u16string>>, protected TeamFileRun {};

TEST_P(DeviceNames, FailTheLoadUnopened) {
    arrange();
    window.text1 = GetParam().value;
    EXPECT_TRUE(endedInLoadFailure(run()));
    EXPECT_EQ(result, failedLoad(reasons::deviceName));
}

// The rows cover a bare name, one in a folder with an extension or a colon, the superscript two
// that Windows also takes as a port digit, and the two prefixes that lead into the device
// namespace. The explicit u16string makes Row deduce the fixture's type instead of a pointer.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceNames,
    ::testing::Values(Row{"nullDevice", std::u16string(u"NUL")},
                      Row{"serialPort", std::u16string(u"COM1")},
                      Row{"serialPortInAFolder", std::u16string(u"C:\\games\\com1.wwp")},
                      Row{"serialPortWithAColon", std::u16string(u"C:\\games\\COM1:")},
                      Row{"superscriptSerialPort", std::u16string(u"C:\\games\\COM\u00B2")},
                      Row{"deviceNamespace", std::u16string(u"\\\\.\\COM1")},
                      Row{"globalRoot", std::u16string(u"\\\\?\\GLOBALROOT\\Device\\Null")}),
    RowName());

} // namespace
} // namespace tombwright::testing
