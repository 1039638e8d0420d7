// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/row_name.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;
using tombwright::testing::RowName;

namespace fs = std::filesystem;

// The failing filesystem mounted over a folder, served by a process of its own for as long as
// this lives.
class FailingMount {
public:
    FailingMount(const fs::path& folder, const fs::path& mountPoint, const char* whatFails)
        : mountPoint_(mountPoint) {
        const std::string program = TOMBWRIGHT_FAILING_FLUSH_FS;
        const std::string folderText = folder.string(), mountText = mountPoint.string();
        char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folderText.c_str()),
                        const_cast<char*>(mountText.c_str()), const_cast<char*>(whatFails),
                        nullptr};
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, args, environ) != 0) {
            why_ = "the filesystem could not be started";
            pid_ = -1;
            return;
        }
        struct stat outside {};
        ::stat(mountPoint.parent_path().c_str(), &outside);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            struct stat inside {};
            if (::stat(mountPoint.c_str(), &inside) == 0 && inside.st_dev != outside.st_dev) {
                mounted_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                why_ = "the filesystem could not be mounted (no /dev/fuse, or no right to mount)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        why_ = "the filesystem did not come up";
    }
    ~FailingMount() {
        if (pid_ < 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Should the process have died without unmounting, the mount point must not stay
        // behind dead.
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
    FailingMount(const FailingMount&) = delete;
    FailingMount& operator=(const FailingMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    fs::path mountPoint_;
    pid_t pid_ = -1;
    bool mounted_ = false;
    std::string why_;
};

struct FlushCase {
    const char* name;
    const char* whatFails; // "fsync" or "close"
    std::size_t fileSize;  // the record starts at 10, so its grave byte is at 230
    std::string_view reason;
};

// The byte went in, and then storage said no: the run must say it failed, and the file must be
// what it was, as the folder under the mount shows.
class FailedFlush : public ::testing::TestWithParam<FlushCase>, protected TeamFileRun {};

TEST_P(FailedFlush, LeavesTheFileAsItWas) {
    const fs::path folder = dir.path() / "folder";
    const fs::path mountPoint = dir.path() / "mount";
    fs::create_directory(folder);
    fs::create_directory(mountPoint);
    const Bytes before = teamFile(GetParam().fileSize, 10, u"Bravo", u"Alpha");
    const fs::path underlying = folder / "Wg.wwp";
    std::ofstream(underlying, std::ios::binary)
        .write(reinterpret_cast<const char*>(before.data()),
               static_cast<std::streamsize>(before.size()));

    const FailingMount mount(folder, mountPoint, GetParam().whatFails);
    if (!mount.mounted())
        GTEST_SKIP() << "cannot test a failing flush here: " << mount.why();

    window.text1 = (mountPoint / "Wg.wwp").u16string();
    typeNames(u"Bravo", u"Alpha");
    window.listIndex = 0x7F;
    EXPECT_TRUE(endedInWriteFailure(run()));
    EXPECT_EQ(result, failedWrite(GetParam().reason));
    EXPECT_EQ(readAll(underlying), before);
}

INSTANTIATE_TEST_SUITE_P(
    Storage, FailedFlush,
    ::testing::Values(
        FlushCase{"fsyncFailsOverAByteOfTheFile", "fsync", 600, reasons::flushFailed},
        FlushCase{"fsyncFailsAfterTheWriteLengthenedTheFile", "fsync", 100, reasons::flushFailed},
        FlushCase{"closeFailsOverAByteOfTheFile", "close", 600, reasons::closeFailed},
        FlushCase{"closeFailsAfterTheWriteLengthenedTheFile", "close", 100, reasons::closeFailed}),
    RowName());

} // namespace
} // namespace tombwright::testing
