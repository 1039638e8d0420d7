#include "change_grave.h"
#include "child_process.h"
#include "file_info.h"
#include "posix_team_file.h"
#include "recording_window.h"
#include "run_transcripts.h"
#include "scratch_dir.h"
#include "team_file_run.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

const std::u16string team = u"Bravo";
const std::u16string worm = u"Alpha";

class HostileFileTest : public ::testing::Test, protected TeamFileRun {
protected:
    HostileFileTest() {
        typeNames(team, worm);
        window.listIndex = 0x7F;
    }
};

// None of these may block the run or be opened as if it were a team file.
TEST_F(HostileFileTest, PathsThatAreNoRegularFileFailTheLoadAtOnce) {
    const fs::path fifo = dir.path() / "fifo.wwp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::pair<const char*, fs::path>> paths = {
        {"a FIFO nobody writes to", fifo},
        {"a character device", "/dev/null"},
        {"an endless device", "/dev/zero"},
        {"a directory", dir.path()},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        window.text1 = path.u16string();
        const Lines transcript = run();
        EXPECT_TRUE(endedInLoadFailure(transcript));
    }
}

TEST_F(HostileFileTest, ASymbolicLinkToATeamFileIsFollowed) {
    const Bytes before = teamFile(600, 30, team, worm);
    const fs::path real = useFile(before, "real.wwp");
    fs::create_symlink(file, dir.path() / "link.wwp");
    window.text1 = (dir.path() / "link.wwp").u16string();
    EXPECT_EQ(boxesOf(run()), Lines{successBox("Bravo", "7F - Flame 5 (Smallest)")});
    EXPECT_EQ(readAll(real)[250], 0x7F);
}

// Wraps the real file access so that something happens to the path just before the byte is
// written through the already open file.
class ReplacingAccess final : public TeamFileAccess {
public:
    ReplacingAccess(std::function<void()> meddle) : meddle_(std::move(meddle)) {}
    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override {
        return real_.openForReading(path);
    }
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override {
        class Meddled final : public TeamFile {
        public:
            Meddled(std::unique_ptr<TeamFile> file, std::function<void()>& meddle)
                : file_(std::move(file)), meddle_(meddle) {}
            std::size_t read(std::span<std::uint8_t> into) override { return file_->read(into); }
            void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
                meddle_();
                file_->writeByteAt(offset, byte);
            }
            void close() override { file_->close(); }

        private:
            std::unique_ptr<TeamFile> file_;
            std::function<void()>& meddle_;
        };
        return std::make_unique<Meddled>(real_.openForReadingAndWriting(path), meddle_);
    }

private:
    posix::PosixTeamFileAccess real_;
    std::function<void()> meddle_;
};

TEST_F(HostileFileTest, AFileReplacedOrRemovedWhileWrittenIsNoSuccess) {
    const Bytes before = teamFile(600, 30, team, worm);
    const Bytes other(600, 'x');
    const std::vector<std::pair<const char*, std::function<void()>>> meddles = {
        {"replaced by rename", [&] { fs::rename(dir.write("new.wwp", other), file); }},
        {"replaced, the old file kept under another name",
         [&] {
             fs::create_hard_link(file, dir.path() / "kept.wwp");
             fs::rename(dir.write("new.wwp", other), file);
         }},
        {"removed", [&] { fs::remove(file); }},
    };
    for (const auto& [name, meddle] : meddles) {
        SCOPED_TRACE(name);
        useFile(before);
        ReplacingAccess access(meddle);
        const Lines transcript = run(access);
        EXPECT_TRUE(endedInWriteFailure(transcript));
        if (fs::exists(file)) {
            EXPECT_EQ(readAll(file), other);
        }
        fs::remove(dir.path() / "kept.wwp");
    }
}

// Lowers the largest file this process may write, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(HostileFileTest, AFailedWriteIsAWriteFailure) {
    const Bytes before = teamFile(100, 10, team, worm); // grave at offset 230, past the end
    useFile(before);
    Lines transcript;
    {
        const FileSizeLimit limit(before.size());
        transcript = run();
    }
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(readAll(file), before);
}

TEST_F(HostileFileTest, AFileOfFourGibibytesIsRefusedUnread) {
    useFile(teamFile(600, 30, team, worm), "huge.wwp");
    fs::resize_file(file, std::uint64_t{1} << 32); // sparse: costs no disk
    const FileInfoMod::WIN32_FIND_DATA record = FileInfoMod::getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 1);
    EXPECT_EQ(record.nFileSizeLow, 0);

    EXPECT_EQ(boxesOf(run()), Lines{loadFailedBox()});
    EXPECT_EQ(fs::file_size(file), std::uint64_t{1} << 32);
    std::ifstream in(file, std::ios::binary);
    in.seekg(250);
    EXPECT_EQ(in.get(), 0x2E);
}

// Root writes to any file, so the read-only case runs as an unprivileged user where it has to.
TEST_F(HostileFileTest, AReadOnlyFileGivesTheWriteFailureAndStaysUnchanged) {
    const Bytes before = teamFile(600, 30, team, worm);
    useFile(before);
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
                channel.send("no unprivileged user");
                return 0;
            }
            if (::access(file.c_str(), W_OK) == 0) {
                channel.send("still writable");
                return 0;
            }
            changeGrave(window);
            for (const std::string& line : window.transcript)
                channel.send(line);
            channel.send("end");
            return 0;
        });
        for (auto line = child.receive(); line && *line != "end"; line = child.receive()) {
            if (*line == "no unprivileged user" || *line == "still writable")
                GTEST_SKIP() << "cannot test a read-only file here: " << *line;
            transcript.push_back(*line);
        }
    }
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace tombwright::testing
