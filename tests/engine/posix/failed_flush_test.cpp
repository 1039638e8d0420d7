// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/posix/unique_fd.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/posix/child_process.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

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

// Every file of a folder, byte for byte, by name.
using Files = std::map<std::string, Bytes>;

// A file replaced while open keeps a hidden name beneath the mount until the filesystem
// hears that its last descriptor was closed, a moment after the close.
bool hidesAReplacedFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".fuse_hidden"))
            return true;
    return false;
}

Files filesIn(const fs::path& folder) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (hidesAReplacedFile(folder) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readAll(entry.path());
    return files;
}

// A team file in a folder, seen by the run through the failing filesystem mounted over it.
struct FailingStorageRun : TeamFileRun {
    // Empty once mounted, else why the filesystem cannot be had here.
    std::string mountWith(const Bytes& teamFileBytes, const char* whatFails) {
        fs::create_directory(folder);
        fs::create_directory(mountPoint);
        dir.write("folder/Wg.wwp", teamFileBytes);
        mount.emplace(folder, mountPoint, whatFails);
        if (!mount->mounted())
            return mount->why();
        window.text1 = seen.u16string();
        typeAndChoose();
        return {};
    }

    const fs::path folder = dir.path() / "folder";
    const fs::path mountPoint = dir.path() / "mount";
    const fs::path seen = mountPoint / "Wg.wwp";
    std::optional<FailingMount> mount;
};

struct FlushCase {
    const char* name;
    const char* whatFails; // "fsync" or "close"
    std::size_t fileSize;  // the record starts at 10, so its grave byte is at 230
    RunResult result;
};

// The byte went in, and then storage said no: the run must say it failed, the file must be what
// it was, as the folder under the mount shows, and where storage would not confirm even the
// undo, the box must not say that nothing happened.
class FailedFlush : public ::testing::TestWithParam<FlushCase>, protected FailingStorageRun {};

TEST_P(FailedFlush, LeavesTheFileAsItWas) {
    const Bytes before = teamFile(GetParam().fileSize, 10, u"Bravo", u"Alpha");
    if (const std::string why = mountWith(before, GetParam().whatFails); !why.empty())
        GTEST_SKIP() << "cannot test a failing flush here: " << why;

    const Lines transcript = run();
    EXPECT_EQ(result, GetParam().result);
    if (GetParam().result.end == RunEnd::graveMayBeWritten) {
        EXPECT_TRUE(endedSayingTheGraveMayBeWritten(transcript, seen.u16string()));
    } else {
        EXPECT_TRUE(endedInWriteFailure(transcript));
    }
    EXPECT_EQ(filesIn(folder), (Files{{"Wg.wwp", before}}));
}

INSTANTIATE_TEST_SUITE_P(
    Storage, FailedFlush,
    ::testing::Values(
        // The undo is flushed too, and fails as well: the run cannot know what storage holds.
        FlushCase{"fsyncFailsOverAByteOfTheFile", "fsync", 600,
                  graveMayBeWritten(reasons::flushFailed, reasons::flushFailed)},
        FlushCase{"fsyncFailsAfterTheWriteLengthenedTheFile", "fsync", 100,
                  graveMayBeWritten(reasons::flushFailed, reasons::flushFailed)},
        FlushCase{"closeFailsOverAByteOfTheFile", "close", 600, failedWrite(reasons::closeFailed)},
        FlushCase{"closeFailsAfterTheWriteLengthenedTheFile", "close", 100,
                  failedWrite(reasons::closeFailed)}),
    RowName());

// What a game does with its team file the moment the run's close fails, as a second process.
const Bytes loaded = readyTeamFile();
const Bytes savedAgain = teamFile(600, 130, u"Bravo", u"Alpha"); // one more team in front: it moved
const Bytes savedLonger = teamFile(700, readyTeamAt, u"Bravo", u"Alpha");

bool writeAll(const fs::path& path, int flags, const Bytes& bytes) {
    const posix::UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC, 0644));
    return fd &&
           ::pwrite(fd.get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

// A save the usual way: a new file written beside the old one, then renamed over it.
bool saveByRename(const fs::path& file, const Bytes& bytes) {
    const fs::path saving = file.parent_path() / "saving.tmp";
    return writeAll(saving, O_WRONLY | O_CREAT | O_EXCL, bytes) &&
           ::rename(saving.c_str(), file.c_str()) == 0;
}

struct OtherProgramCase {
    const char* name;
    bool opensTheFile; // and so must wait until the run lets go of it
    // In the second process, on the file as the mount shows it; whether it all went through.
    bool (*act)(const fs::path& file);
    Files afterwards; // what the folder must hold, every file
};

class OtherProgramAtTheFailedClose : public ::testing::TestWithParam<OtherProgramCase>,
                                     protected FailingStorageRun {};

// Whether the process waits on a lease: it tried to open a leased file, and the holder has not
// let go yet.
bool waitsOnALease(pid_t process) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.size() > 5 && words[1] == "->" && words[2] == "LEASE" && words[3] == "BREAKER" &&
            words[5] == std::to_string(process))
            return true;
    }
    return false;
}

bool leaseGrantedOn(const fs::path& file) {
    const posix::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    return fd && ::fcntl(fd.get(), F_SETLEASE, F_WRLCK) == 0 &&
           ::fcntl(fd.get(), F_SETLEASE, F_UNLCK) == 0;
}

// The run still holds the file when its close fails: the undo goes into the file it wrote,
// which no other program can have opened meanwhile, and never into a file saved since.
TEST_P(OtherProgramAtTheFailedClose, NeverMeetsTheUndo) {
    if (const std::string why = mountWith(loaded, "close"); !why.empty())
        GTEST_SKIP() << "cannot test a failing close here: " << why;
    if (GetParam().opensTheFile && !leaseGrantedOn(seen))
        GTEST_SKIP() << "this filesystem grants no lease here, so nothing keeps an opener out";

    const fs::path path = seen;
    const auto act = GetParam().act;
    ChildProcess other([path, act](const ChildProcess::Channel& channel) {
        channel.awaitGo();
        channel.send(act(path) ? "done" : "failed: " + std::string(std::strerror(errno)));
        return 0;
    });
    bool keptWaiting = false;
    std::optional<std::string> reportedWhileHeld;
    MeddlingAccess access;
    access.afterCloseDuplicate = [&] {
        other.go();
        if (!GetParam().opensTheFile) {
            reportedWhileHeld = other.receive();
            return;
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!keptWaiting && !reportedWhileHeld && std::chrono::steady_clock::now() < giveUp) {
            keptWaiting = waitsOnALease(other.pid());
            if (!keptWaiting)
                reportedWhileHeld = other.receive(std::chrono::milliseconds(2));
        }
    };

    const Lines transcript = run(access);
    if (GetParam().opensTheFile) {
        EXPECT_TRUE(keptWaiting) << "the other program was not kept waiting";
        EXPECT_EQ(reportedWhileHeld, std::nullopt) << "it got in while the run held the file";
        EXPECT_EQ(other.receive(), "done");
    } else {
        EXPECT_EQ(reportedWhileHeld, "done");
    }
    EXPECT_EQ(other.wait(), 0);
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::closeFailed));
    EXPECT_EQ(filesIn(folder), GetParam().afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Games, OtherProgramAtTheFailedClose,
    ::testing::Values(
        // A game that was waiting to read the file gets in after the undo, and finds the file as
        // it was.
        OtherProgramCase{"opensAndReads",
                         true,
                         [](const fs::path& file) {
                             const posix::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
                             Bytes now(loaded.size() + 1);
                             return fd &&
                                    ::read(fd.get(), now.data(), now.size()) ==
                                        static_cast<ssize_t>(loaded.size()) &&
                                    std::equal(loaded.begin(), loaded.end(), now.begin());
                         },
                         {{"Wg.wwp", loaded}}},
        OtherProgramCase{"rewritesInPlace",
                         true,
                         [](const fs::path& file) { return writeAll(file, O_WRONLY, savedAgain); },
                         {{"Wg.wwp", savedAgain}}},
        OtherProgramCase{"lengthens",
                         true,
                         [](const fs::path& file) { return writeAll(file, O_WRONLY, savedLonger); },
                         {{"Wg.wwp", savedLonger}}},
        // Kept as a backup: the written file is renamed, and gets its byte back all the same.
        OtherProgramCase{"renamesAway",
                         false,
                         [](const fs::path& file) {
                             return ::rename(file.c_str(), (file.string() + ".bak").c_str()) == 0;
                         },
                         {{"Wg.wwp.bak", loaded}}},
        OtherProgramCase{"replacesByRename",
                         false,
                         [](const fs::path& file) { return saveByRename(file, savedAgain); },
                         {{"Wg.wwp", savedAgain}}},
        OtherProgramCase{"replacesKeepingTheOldAsABackup",
                         false,
                         [](const fs::path& file) {
                             return ::rename(file.c_str(), (file.string() + ".bak").c_str()) == 0 &&
                                    saveByRename(file, savedAgain);
                         },
                         {{"Wg.wwp", savedAgain}, {"Wg.wwp.bak", loaded}}}),
    RowName());

} // namespace
} // namespace tombwright::testing
