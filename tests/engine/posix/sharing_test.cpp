// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/posix/posix_team_file.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/posix/child_process.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/row_name.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;
using tombwright::testing::RowName;

namespace fs = std::filesystem;
using posix::PosixTeamFileAccess;
using posix::SharingCheck;

const std::u16string team = u"Bravo";
const std::u16string worm = u"Alpha";

struct SharingCase {
    const char* name;
    SharingCheck check;
};

class SharingTest : public ::testing::TestWithParam<SharingCase>, protected TeamFileRun {
protected:
    SharingTest() : access(GetParam().check) {
        useFile(before);
        typeNames(team, worm);
        window.listIndex = 0x7F;
    }
    Lines run() { return TeamFileRun::run(access); }

    PosixTeamFileAccess access;
    const Bytes before = teamFile(600, 30, team, worm);
};

struct HoldCase {
    const char* name;
    HoldMode mode;
    bool throughAnotherLink;
};

class HeldByAnother : public ::testing::TestWithParam<std::tuple<SharingCase, HoldCase>>,
                      protected TeamFileRun {
protected:
    HeldByAnother() : access(std::get<0>(GetParam()).check) {
        useFile(before);
        typeNames(team, worm);
        window.listIndex = 0x7F;
    }

    PosixTeamFileAccess access;
    const Bytes before = teamFile(600, 30, team, worm);
};

TEST_P(HeldByAnother, FailsTheLoadUntilTheOtherLetsGo) {
    const HoldCase& hold = std::get<1>(GetParam());
    const fs::path link = dir.path() / "link.wwp";
    fs::create_hard_link(file, link);
    {
        const FileHolder holder((hold.throughAnotherLink ? link : file).string(), hold.mode);
        ASSERT_TRUE(holder.holding());
        EXPECT_TRUE(endedInLoadFailure(run(access)));
        EXPECT_EQ(result, failedLoad(reasons::heldByAnother));
        EXPECT_EQ(readAll(file), before);
    }
    EXPECT_EQ(boxesOf(run(access)), Lines{lastGraveSuccessBox("Bravo")});
}

INSTANTIATE_TEST_SUITE_P(
    Posix, HeldByAnother,
    ::testing::Combine(
        ::testing::Values(SharingCase{"Lease", SharingCheck::leaseThenProcScan},
                          SharingCase{"ProcScan", SharingCheck::procScanOnly}),
        ::testing::Values(HoldCase{"openForReading", HoldMode::ReadOnly, false},
                          HoldCase{"openForWriting", HoldMode::ReadWrite, false},
                          HoldCase{"mappedDescriptorClosed", HoldMode::Mapped, false},
                          HoldCase{"openThroughAnotherHardLink", HoldMode::ReadOnly, true},
                          HoldCase{"openInAThreadWithATableOfItsOwn", HoldMode::OwnThreadTable,
                                   false})),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    });

TEST_P(SharingTest, WriteFailsWhenAnotherProcessTookTheFileAfterTheLoad) {
    std::unique_ptr<FileHolder> holder;
    window.onStatus[toUtf8(messages::statusWriting)] = [&] {
        holder = std::make_unique<FileHolder>(file.string(), HoldMode::ReadOnly);
    };
    const Lines transcript = run();
    ASSERT_TRUE(holder && holder->holding());
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::heldByAnother));
    EXPECT_EQ(readAll(file), before);
}

// Without a lease nothing keeps out a program that opens the file after the open for writing
// looked through /proc; the look is taken once more right before the byte goes in.
TEST(WithoutALease, AnotherProgramThatOpensTheFileJustBeforeTheWriteGetsNoByte) {
    TeamFileRun run;
    const Bytes before = teamFile(600, 30, team, worm);
    run.useFile(before);
    run.typeNames(team, worm);
    run.window.listIndex = 0x7F;
    PosixTeamFileAccess scanOnly(SharingCheck::procScanOnly);
    MeddlingAccess access(scanOnly);
    std::unique_ptr<FileHolder> holder;
    access.beforeWrite = [&] {
        holder = std::make_unique<FileHolder>(run.file.string(), HoldMode::ReadWrite);
    };
    const Lines transcript = run.run(access);
    ASSERT_TRUE(holder && holder->holding());
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(run.result, failedWrite(reasons::heldByAnother));
    EXPECT_EQ(readAll(run.file), before);
}

INSTANTIATE_TEST_SUITE_P(Posix, SharingTest,
                         ::testing::Values(SharingCase{"Lease", SharingCheck::leaseThenProcScan},
                                           SharingCase{"ProcScan", SharingCheck::procScanOnly}),
                         RowName());

// A second process that tries to open the file, and says how it went.
ChildProcess opener(const fs::path& path, bool nonBlocking) {
    return ChildProcess([path, nonBlocking](const ChildProcess::Channel& channel) {
        channel.awaitGo();
        channel.send("opening");
        const int fd = ::open(path.c_str(), O_RDONLY | (nonBlocking ? O_NONBLOCK : 0));
        channel.send(fd >= 0 ? "opened" : (errno == EWOULDBLOCK ? "busy" : std::strerror(errno)));
        return 0;
    });
}

TEST(HeldTeamFile, OtherProcessesCannotOpenItUntilTheRunLetsGo) {
    ScratchDir dir;
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
    PosixTeamFileAccess access;
    for (const bool forWriting : {false, true}) {
        SCOPED_TRACE(forWriting ? "held for writing" : "held for reading");
        auto held = forWriting ? access.openForReadingAndWriting(file.u16string())
                               : access.openForReading(file.u16string());

        ChildProcess impatient = opener(file, true);
        impatient.go();
        EXPECT_EQ(impatient.receive(), "opening");
        EXPECT_EQ(impatient.receive(), "busy");

        ChildProcess waiting = opener(file, false);
        waiting.go();
        EXPECT_EQ(waiting.receive(), "opening");
        EXPECT_EQ(waiting.receive(std::chrono::milliseconds(300)), std::nullopt)
            << "the other process's open went through while the file was held";
        held->close();
        EXPECT_EQ(waiting.receive(), "opened");
    }
}

TEST(HeldTeamFile, ASecondOpenInTheSameProcessIsRefused) {
    ScratchDir dir;
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
    PosixTeamFileAccess access;
    const auto held = access.openForReading(file.u16string());
    EXPECT_THROW(access.openForReading(file.u16string()), TeamFileError);
    EXPECT_THROW(access.openForReadingAndWriting(file.u16string()), TeamFileError);
}

TEST(HeldTeamFile, ClosingOrDroppingReleasesIt) {
    ScratchDir dir;
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
    PosixTeamFileAccess access;
    access.openForReading(file.u16string())->close();
    { const auto dropped = access.openForReadingAndWriting(file.u16string()); }
    const FileHolder holder(file.string(), HoldMode::ReadOnly);
    EXPECT_TRUE(holder.holding());
}

} // namespace
} // namespace tombwright::testing
