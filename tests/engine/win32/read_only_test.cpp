// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/win32/windows_api.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

// Marks a file read-only for as long as it lives, so the scratch folder can still be removed.
class ReadOnlyAttribute {
public:
    explicit ReadOnlyAttribute(fs::path file) : file_(std::move(file)) {
        set_ = ::SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
    }
    ~ReadOnlyAttribute() { ::SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnlyAttribute(const ReadOnlyAttribute&) = delete;
    ReadOnlyAttribute& operator=(const ReadOnlyAttribute&) = delete;
    bool set() const { return set_; }

private:
    fs::path file_;
    bool set_ = false;
};

// Wine run as root opens read-only files for writing all the same, as Linux does for root.
bool openingForWritingIsRefused(const fs::path& file) {
    const HANDLE handle =
        ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(handle);
    return false;
}

TEST(ReadOnlyTeamFile, LoadsThenShowsTheWriteFailureAndStaysUnchanged) {
    ScratchDir dir;
    const Bytes before = teamFile(600, 30, u"Bravo", u"Alpha");
    const fs::path file = dir.write("Wg.wwp", before);
    const ReadOnlyAttribute readOnly(file);
    ASSERT_TRUE(readOnly.set());
    if (!openingForWritingIsRefused(file))
        GTEST_SKIP() << "the read-only attribute is not enforced here (Wine run as root)";

    RecordingWindow window;
    window.text1 = file.u16string();
    window.text2 = u"Bravo";
    window.text3 = u"Alpha";
    window.listIndex = 0x7F;
    const RunResult result = changeGrave(window);

    EXPECT_TRUE(endedInWriteFailure(window.transcript));
    EXPECT_EQ(result, failedWrite(reasons::cannotOpen));
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace tombwright::testing
