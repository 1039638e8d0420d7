// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/posix/team_file.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/posix/child_process.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/run_texts.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;
using posix::PosixTeamFileAccess;
using posix::SharingCheck;

// Pits runs of the grave change against other holders of the same team file, and checks that
// whoever comes second is kept out. In the first tests a FileHolder takes the file before the
// load, once the writing status shows, or just before the write; the run must then fail as held by
// another and leave the bytes as they were. The fixtures take the file, window and result from
// TeamFileRun and repeat their tests under both sharing checks. The HeldTeamFile tests turn this
// round: PosixTeamFileAccess holds the file while a child process or the same process tries to
// open it.
struct SharingCase {
    const char* name;
    SharingCheck check;
};

const SharingCase sharingChecks[] = {{"Lease", SharingCheck::leaseThenProcScan},
                                     {"ProcScan", SharingCheck::procScanOnly}};

class SharingTest : public ::testing::TestWithParam<SharingCase>, protected TeamFileRun {
protected:
    // The base, access and before are all built by the time arrange() runs in the body.
    SharingTest() : access(GetParam().check) { arrange(); }
    // Hides the base's run, so tests need not pass the access; the qualified name is what reaches
    // the base's version.
    Lines run() { return TeamFileRun::run(access); }

    PosixTeamFileAccess access;
    const Bytes before = readyTeamFile();
};

struct HoldCase {
    const char* name;
    HoldMode mode;
    // The holder then opens link.wwp instead: another path to the same inode, which comparing path
    // names alone would not match.
    bool throughAnotherLink;
};

const HoldCase holds[] = {
    {"openForReading", HoldMode::ReadOnly, false},
    {"openForWriting", HoldMode::ReadWrite, false},
    {"mappedDescriptorClosed", HoldMode::Mapped, false},
    {"openThroughAnotherHardLink", HoldMode::ReadOnly, true},
    {"openInAThreadWithATableOfItsOwn", HoldMode::OwnThreadTable, false},
};

// Each way of holding the file, under each sharing check.
struct HeldCase {
    // Owned, since heldCases() joins it at run time, while the other rows point at literals.
    std::string name;
    SharingCheck check;
    HoldCase hold;
};

// Crosses the two checks with the five holds into ten rows, with joined names such as
// "Lease_openForReading" that stay distinct.
std::vector<HeldCase> heldCases() {
    std::vector<HeldCase> cases;
    for (const SharingCase& sharing : sharingChecks)
        for (const HoldCase& hold : holds)
            cases.push_back({std::string(sharing.name) + "_" + hold.name, sharing.check, hold});
    return cases;
}

class HeldByAnother : public ::testing::TestWithParam<HeldCase>, protected TeamFileRun {
protected:
    HeldByAnother() : access(GetParam().check) { arrange(); }

    PosixTeamFileAccess access;
    const Bytes before = readyTeamFile();
};

TEST_P(HeldByAnother, FailsTheLoadUntilTheOtherLetsGo) {
    const HoldCase& hold = GetParam().hold;
    const fs::path link = dir.path() / "link.wwp";
    fs::create_hard_link(file, link);
    {
        // Lives only as long as this block, so the file is let go before the second run below.
        const FileHolder holder((hold.throughAnotherLink ? link : file).string(), hold.mode);
        // Without a real hold the failure expected next would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(holder.holding());
        EXPECT_TRUE(endedInLoadFailure(run(access)));
        EXPECT_EQ(result, failedLoad(reasons::heldByAnother));
        EXPECT_EQ(readAll(file), before);
    }
    // Same access and same file as the failed run: the refusal must leave nothing behind that
    // blocks a later one.
    EXPECT_EQ(boxesOf(run(access)), Lines{lastGraveSuccessBox("Bravo")});
}

INSTANTIATE_TEST_SUITE_P(Posix, HeldByAnother, ::testing::ValuesIn(heldCases()), RowName());

TEST_P(SharingTest, WriteFailsWhenAnotherProcessTookTheFileAfterTheLoad) {
    // Declared outside the hook so that the hold lasts through the rest of the run and the checks.
    std::unique_ptr<FileHolder> holder;
    // RecordingWindow calls the hook inside setStatusText, so the run stands still while the
    // holder is made. Keys are UTF-8, hence the conversion.
    window.onStatus[toUtf8(statusWriting)] = [&] {
        holder = std::make_unique<FileHolder>(file.string(), HoldMode::ReadOnly);
    };
    const Lines transcript = run();
    // Still null if the run never reached the writing status, so that is tested before the call.
    ASSERT_TRUE(holder && holder->holding());
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::heldByAnother));
    EXPECT_EQ(readAll(file), before);
}

// Without a lease nothing keeps out a program that opens the file after the open for writing
// looked through /proc; the look is taken once more right before the byte goes in.
TEST(WithoutALease, AnotherProgramThatOpensTheFileJustBeforeTheWriteGetsNoByte) {
    // No fixture here, as only one sharing check matters; arrange() therefore has to be called by
    // hand.
    TeamFileRun run;
    run.arrange();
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
    EXPECT_EQ(readAll(run.file), readyTeamFile());
}

INSTANTIATE_TEST_SUITE_P(Posix, SharingTest, ::testing::ValuesIn(sharingChecks), RowName());

// A second process that tries to open the file, and says how it went.
ChildProcess opener(const fs::path& path, bool nonBlocking) {
    // Captures by value, so the child's work does not depend on the caller's path once this
    // function has returned.
    return ChildProcess([path, nonBlocking](const ChildProcess::Channel& channel) {
        channel.awaitGo();
        // Sent before the open, so that silence afterwards points to the open itself and not to a
        // slow start.
        channel.send("opening");
        // While a lease stands in the way, a plain open waits, but one with O_NONBLOCK fails at
        // once with EWOULDBLOCK, reported as "busy".
        const int fd = ::open(path.c_str(), O_RDONLY | (nonBlocking ? O_NONBLOCK : 0));
        channel.send(fd >= 0 ? "opened" : (errno == EWOULDBLOCK ? "busy" : std::strerror(errno)));
        return 0;
    });
}

TEST(HeldTeamFile, OtherProcessesCannotOpenItUntilTheRunLetsGo) {
    ScratchFolder dir;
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
        // No line within 300 ms is taken as an open still waiting. A child that had ended would
        // give nothing either; the "opened" expected after close() rules that out.
        EXPECT_EQ(waiting.receive(std::chrono::milliseconds(300)), std::nullopt)
            << "the other process's open went through while the file was held";
        held->close();
        EXPECT_EQ(waiting.receive(), "opened");
    }
}

TEST(HeldTeamFile, ASecondOpenInTheSameProcessIsRefused) {
    ScratchFolder dir;
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
    PosixTeamFileAccess access;
    const auto held = access.openForReading(file.u16string());
    // Both ways of opening are refused, even though the file is held only for reading.
    EXPECT_THROW(access.openForReading(file.u16string()), TeamFileError);
    EXPECT_THROW(access.openForReadingAndWriting(file.u16string()), TeamFileError);
}

TEST(HeldTeamFile, ClosingOrDroppingReleasesIt) {
    ScratchFolder dir;
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
    PosixTeamFileAccess access;
    // A second open in this process throws while the file is held, so getting past the next line
    // already shows that this one let go.
    access.openForReading(file.u16string())->close();
    { const auto dropped = access.openForReadingAndWriting(file.u16string()); }
    const FileHolder holder(file.string(), HoldMode::ReadOnly);
    EXPECT_TRUE(holder.holding());
}

} // namespace
} // namespace tombwright::testing
