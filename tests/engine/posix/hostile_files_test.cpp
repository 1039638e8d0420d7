// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/file_info.h"
#include "engine/posix/team_file.h"
#include "engine/posix/unique_fd.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/posix/child_process.h"
#include "tests/engine/posix/run_report.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;

class HostileFileTest : public ::testing::Test, protected TeamFileRun {
protected:
    HostileFileTest() { arrange(); }
};

// None of these may block the run or be opened as if it were a team file. Each row makes what
// the path names, in the run's folder if it is not a system device.
class NoRegularFile : public ::testing::TestWithParam<Row<fs::path (*)(const fs::path& dir)>>,
                      protected TeamFileRun {};

TEST_P(NoRegularFile, FailsTheLoadAtOnce) {
    arrange();
    const fs::path path = GetParam().value(dir.path());
    ASSERT_FALSE(path.empty()) << "could not make it: " << std::strerror(errno);
    window.text1 = path.u16string();
    EXPECT_TRUE(endedInLoadFailure(run()));
    EXPECT_EQ(result, failedLoad(reasons::notRegularFile));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NoRegularFile,
    ::testing::Values(Row{"fifoNobodyWritesTo",
                          +[](const fs::path& dir) {
                              const fs::path fifo = dir / "fifo.wwp";
                              return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : fs::path();
                          }},
                      Row{"characterDevice",
                          +[](const fs::path&) { return fs::path("/dev/null"); }},
                      Row{"endlessDevice", +[](const fs::path&) { return fs::path("/dev/zero"); }},
                      Row{"directory", +[](const fs::path& dir) { return dir; }}),
    RowName());

TEST_F(HostileFileTest, ASymbolicLinkToATeamFileIsFollowed) {
    const fs::path real = useFile(readyTeamFile(), "real.wwp");
    fs::create_symlink(file, dir.path() / "link.wwp");
    window.text1 = (dir.path() / "link.wwp").u16string();
    EXPECT_EQ(boxesOf(run()), Lines{lastGraveSuccessBox("Bravo")});
    EXPECT_EQ(readAll(real), withByte(readyTeamFile(), readyGraveAt, 0x7F));
}

// Counts the opens of one inode: O_PATH lookups, which open nothing, are not among them.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& path)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watching_(fd_ && ::inotify_add_watch(fd_.get(), path.c_str(), IN_OPEN) >= 0) {}
    bool watching() const { return watching_; }
    bool opened() const {
        alignas(inotify_event) char events[4096];
        return ::read(fd_.get(), events, sizeof events) > 0;
    }

private:
    posix::UniqueFd fd_;
    bool watching_;
};

// Something that must never be opened, made as `hazard`: a FIFO (whose writer would see a
// reader) or a device (whose open can have effects of its own). False where it cannot be made.
bool makeFifo(const fs::path& hazard) {
    return ::mkfifo(hazard.c_str(), 0600) == 0;
}

bool makeNullDevice(const fs::path& hazard) {
    if (::mknod(hazard.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        return false;
    // A folder on a nodev mount refuses the open anyway; it could not show the fault.
    const posix::UniqueFd probe(::open(hazard.c_str(), O_RDONLY | O_CLOEXEC));
    return static_cast<bool>(probe);
}

// The path names the team file when it is checked, and a link to the hazard right after.
class SwappedAfterTheCheck : public ::testing::TestWithParam<Row<bool (*)(const fs::path&)>>,
                             protected TeamFileRun {};

TEST_P(SwappedAfterTheCheck, NeverOpensWhatThePathNamesThen) {
    const fs::path hazard = dir.path() / "hazard";
    if (!GetParam().value(hazard))
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here: " << std::strerror(errno);
    const OpenWatch watch(hazard);
    ASSERT_TRUE(watch.watching());

    const Bytes before = readyTeamFile();
    arrange();
    posix::PosixTeamFileAccess access;
    bool swapped = false;
    access.setBetweenCheckAndOpen([&] {
        if (std::exchange(swapped, true))
            return;
        fs::rename(file, dir.path() / "kept.wwp");
        fs::create_symlink(hazard, file);
    });

    const Lines transcript = run(access);
    EXPECT_FALSE(watch.opened()) << "the " << GetParam().name << " was opened";
    // The load read the file that was checked; the write then met the hazard and stopped.
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::notRegularFile));
    EXPECT_EQ(readAll(dir.path() / "kept.wwp"), before);
}

INSTANTIATE_TEST_SUITE_P(Hazards, SwappedAfterTheCheck,
                         ::testing::Values(Row{"fifo", &makeFifo},
                                           Row{"characterDevice", &makeNullDevice}),
                         RowName());

// Just before the byte goes in through the open file, the path is made to name something else.
struct ReplaceCase {
    const char* name;
    bool keepOld; // the old file stays linked under another name
    bool removeOnly;
};

class ReplacedWhileWritten : public ::testing::TestWithParam<ReplaceCase>, protected TeamFileRun {};

TEST_P(ReplacedWhileWritten, IsNoSuccessAndTheWrittenFileGetsItsByteBack) {
    const Bytes before = readyTeamFile();
    const Bytes other(600, 'x');
    arrange();
    const fs::path kept = dir.path() / "kept.wwp";
    MeddlingAccess access;
    access.beforeWrite = [&] {
        if (GetParam().keepOld)
            fs::create_hard_link(file, kept);
        if (GetParam().removeOnly)
            fs::remove(file);
        else
            fs::rename(dir.write("new.wwp", other), file);
    };

    EXPECT_TRUE(endedInWriteFailure(run(access)));
    EXPECT_EQ(result, failedWrite(reasons::replacedWhileWritten));
    if (!GetParam().removeOnly) {
        EXPECT_EQ(readAll(file), other);
    }
    if (GetParam().keepOld) {
        EXPECT_EQ(readAll(kept), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplacedWhileWritten,
                         ::testing::Values(ReplaceCase{"byRename", false, false},
                                           ReplaceCase{"byRenameTheOldKept", true, false},
                                           ReplaceCase{"removedTheOldKept", true, true},
                                           ReplaceCase{"removed", false, true}),
                         RowName());

// Under a file-size limit (ulimit -f) a write that lengthens the file raises SIGXFSZ, whose
// default action ends the process. The run is made in a program of its own, started as a
// shell starts one, with that default in place: the write must fail instead, and the run say so.
TEST_F(HostileFileTest, AFileSizeLimitFailsTheWriteAndEndsNoRun) {
    const Bytes before = teamFile(100, 10, u"Bravo", u"Alpha"); // grave at 230, past the end
    useFile(before);
    const std::string path = file.string();
    ChildProcess program([&](const ChildProcess::Channel& channel) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{before.size(), before.size()};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::dup2(channel.toParent, 1) != 1)
            return 1;
        ::execl(TOMBWRIGHT_GRAVE_RUN, TOMBWRIGHT_GRAVE_RUN, path.c_str(), "Bravo", "Alpha", "127",
                nullptr);
        return 1;
    });
    const ReportedRun reported = receiveRun(program);
    EXPECT_EQ(program.wait(), 0) << "the run's process did not end by itself";
    EXPECT_TRUE(endedInWriteFailure(reported.transcript));
    EXPECT_EQ(reported.result, failedWrite(reasons::writeFailed));
    EXPECT_EQ(readAll(file), before);
}

TEST_F(HostileFileTest, AFileOfFourGibibytesIsRefusedUnread) {
    useFile(readyTeamFile(), "huge.wwp");
    fs::resize_file(file, std::uint64_t{1} << 32); // sparse: costs no disk
    const FileInfoMod::FindData record = FileInfoMod::getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 1);
    EXPECT_EQ(record.nFileSizeLow, 0);

    EXPECT_EQ(boxesOf(run()), Lines{loadFailedBox()});
    EXPECT_EQ(result, failedLoad(reasons::tooLarge));
    EXPECT_EQ(fs::file_size(file), std::uint64_t{1} << 32);
    std::ifstream in(file, std::ios::binary);
    in.seekg(readyGraveAt);
    EXPECT_EQ(in.get(), readyTeamFile()[readyGraveAt]);
}

// A mount namespace of this process's own, in which it may mount: as root, or through a user
// namespace that keeps its ids, so that the team file stays its own.
bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A /proc of the test's making over the real one, where every /proc/self/fd/N leads to `decoy`.
bool forgeProc(const fs::path& decoy) {
    if (::mount("forged", "/proc", "tmpfs", 0, nullptr) != 0)
        return false;
    std::error_code error;
    fs::create_directories("/proc/self/fd", error);
    for (int fd = 0; fd < 256 && !error; ++fd)
        fs::create_symlink(decoy, "/proc/self/fd/" + std::to_string(fd), error);
    return !error;
}

// The team file is opened for real through /proc/self/fd, and in a mount namespace anything
// can stand there. What is read and written must still be the file that the path named.
TEST_F(HostileFileTest, AForgedProcLeadsTheWriteIntoNoOtherFile) {
    const Bytes before = readyTeamFile();
    // The same bytes: only the identity of what was opened tells the two apart.
    const fs::path decoy = dir.write("decoy.wwp", before);
    ChildProcess child([&](const ChildProcess::Channel& channel) {
        if (!ownMountNamespace()) {
            channel.send("skip: no mount namespace of its own");
            return 0;
        }
        MeddlingAccess access;
        bool forged = false;
        access.beforeOpenForWriting = [&] { forged = forgeProc(decoy); };
        const RunResult ended = changeGrave(window, access);
        if (!forged) {
            channel.send("skip: /proc cannot be mounted over");
            return 0;
        }
        sendRun(channel, window.transcript, ended);
        return 0;
    });
    const ReportedRun reported = receiveRun(child);
    if (!reported.skipped.empty())
        GTEST_SKIP() << "cannot forge /proc here: " << reported.skipped;
    EXPECT_TRUE(endedInWriteFailure(reported.transcript));
    EXPECT_EQ(reported.result, failedWrite(reasons::reopenedAnotherFile));
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(readAll(decoy), before);
}

// Root writes to any file, so the read-only case runs as an unprivileged user where it has to.
TEST_F(HostileFileTest, AReadOnlyFileGivesTheWriteFailureAndStaysUnchanged) {
    const Bytes before = readyTeamFile();
    ::chmod(file.c_str(), 0444);

    Lines transcript;
    if (::geteuid() != 0) {
        transcript = run();
    } else {
        constexpr uid_t nobody = 65534;
        ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ChildProcess child([&](const ChildProcess::Channel& channel) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                channel.send("skip: no unprivileged user");
                return 0;
            }
            if (::access(file.c_str(), W_OK) == 0) {
                channel.send("skip: still writable");
                return 0;
            }
            const RunResult ended = changeGrave(window);
            sendRun(channel, window.transcript, ended);
            return 0;
        });
        const ReportedRun reported = receiveRun(child);
        if (!reported.skipped.empty())
            GTEST_SKIP() << "cannot test a read-only file here: " << reported.skipped;
        transcript = reported.transcript;
        result = reported.result.value_or(RunResult{});
    }
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::cannotOpen));
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace tombwright::testing
