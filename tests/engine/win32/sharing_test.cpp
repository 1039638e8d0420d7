// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/engine/win32/other_process.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/run_texts.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;

// TeamFileRun is a base, so the file and window it supplies exist before `before` is initialised,
// and arrange() runs last of all, in the constructor's body.
class WindowsSharingTest : public ::testing::Test, protected TeamFileRun {
protected:
    WindowsSharingTest() { arrange(); }

    // Built in memory, not read from the disk, so a run that damages the file cannot alter what
    // the file is compared with.
    const Bytes before = readyTeamFile();
};

// Share mode 0 refuses the open while anyone else has the file open, however freely the other
// process itself shares it.
class HeldByAnother : public ::testing::TestWithParam<Row<HoldMode>>, protected TeamFileRun {
protected:
    HeldByAnother() { arrange(); }
    const Bytes before = readyTeamFile();
};

TEST_P(HeldByAnother, FailsTheLoadUntilTheOtherLetsGo) {
    {
        const FileHolder holder(file, GetParam().value);
        // An ASSERT, since without the other process's hold the load would have nothing to refuse
        // it, and the failures below would point at the wrong cause.
        ASSERT_EQ(holder.state(), "ok");
        // run() has to come before `result` is looked at, which the next line does.
        EXPECT_TRUE(endedInLoadFailure(run()));
        EXPECT_EQ(result, failedLoad(reasons::heldByAnother));
    }
    // Read once the holder has let go: its share mode would refuse this test too.
    EXPECT_EQ(readAll(file), before);
    // The same fixture runs again with the same input, so a load refused once must leave nothing
    // behind that spoils the next try.
    EXPECT_EQ(boxesOf(run()), Lines{lastGraveSuccessBox("Bravo")});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HeldByAnother,
    ::testing::Values(Row{"shareMode0Reading", HoldMode::Read},
                      Row{"shareMode0ReadingAndWriting", HoldMode::ReadWrite},
                      Row{"readingSharingEverything", HoldMode::ReadSharingAll},
                      Row{"readingAndWritingSharingEverything", HoldMode::ReadWriteSharingAll}),
    RowName());

TEST_F(WindowsSharingTest, WriteFailsWhenAnotherProcessTookTheFileAfterTheLoad) {
    std::unique_ptr<FileHolder> holder;
    // The hook is keyed by the status text shown just before writing, so the other process takes
    // the file after the load has succeeded. The holder lives outside the lambda because it must
    // outlast the callback and still hold the file during the write.
    window.onStatus[toUtf8(statusWriting)] = [&] {
        holder = std::make_unique<FileHolder>(file, HoldMode::Read);
    };
    const Lines transcript = run();
    // Still null if the writing status never came up; the lines below dereference it.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->state(), "ok");
    // Released before readAll, which would be refused while the other process holds the file.
    holder.reset();
    EXPECT_TRUE(endedInWriteFailure(transcript));
    EXPECT_EQ(result, failedWrite(reasons::heldByAnother));
    EXPECT_EQ(readAll(file), before);
}

// Asks another process to open the file each time the run has just opened it.
struct Probe {
    // Both hooks capture `this`, so a Probe must stay where it was built: a copy's hooks would go
    // on filling the first one's answers.
    explicit Probe(fs::path probed) : file(std::move(probed)) {
        access.afterOpenForReading = [this] { ask("held for reading"); };
        access.afterOpenForWriting = [this] { ask("held for writing"); };
    }
    void ask(const std::string& when) {
        answers.push_back(when + ": read " + otherProcessOpens(file, false) + ", write " +
                          otherProcessOpens(file, true));
    }
    fs::path file;
    MeddlingAccess access;
    Lines answers;
};

TEST_F(WindowsSharingTest, WhileTheRunHoldsTheFileNoOtherProcessCanOpenIt) {
    Probe probe(file);
    EXPECT_EQ(boxesOf(run(probe.access)), Lines{lastGraveSuccessBox("Bravo")});
    const std::string refused = sharingViolation();
    // Exactly two entries in this order: one open for reading during the load, then one for
    // writing. A further open of either kind would add an entry and fail the comparison.
    EXPECT_EQ(probe.answers, (Lines{"held for reading: read " + refused + ", write " + refused,
                                    "held for writing: read " + refused + ", write " + refused}));
    // Shows that the refusals above came from the run's own hold, as the same request succeeds
    // once the run is over.
    EXPECT_EQ(otherProcessOpens(file, true), "ok") << "the run still holds the file";
}

// Held for reading, or for reading and writing.
class HeldTeamFile : public ::testing::TestWithParam<Row<bool>> {
protected:
    std::unique_ptr<TeamFile> open() {
        TeamFileAccess& access = platformTeamFileAccess();
        return GetParam().value ? access.openForReadingAndWriting(file.u16string())
                                : access.openForReading(file.u16string());
    }
    ScratchFolder dir;
    // Declared after `dir`, whose folder the initialiser writes into. The 100 bytes of value 1 are
    // no real team file; these tests only open, move and delete it.
    const fs::path file = dir.write("Wg.wwp", Bytes(100, 1));
};

TEST_P(HeldTeamFile, OtherProcessesCanNeitherOpenNorMoveItUntilItIsClosed) {
    const auto held = open();
    EXPECT_EQ(otherProcessOpens(file, false), sharingViolation());
    EXPECT_EQ(otherProcessOpens(file, true), sharingViolation());
    EXPECT_EQ(otherProcessDeletes(file), sharingViolation());
    EXPECT_EQ(otherProcessRenames(file), sharingViolation());
    // `held` itself is still alive here, so the open that follows proves that close() lets go
    // without waiting for the destructor.
    held->close();
    EXPECT_EQ(otherProcessOpens(file, true), "ok");
}

TEST_P(HeldTeamFile, DroppingItReleasesItToo) {
    // Destroys the TeamFile without a call to close(), leaving the release to its destructor.
    open().reset();
    EXPECT_EQ(otherProcessOpens(file, true), "ok");
}

TEST_P(HeldTeamFile, ASecondOpenInTheSameProcessIsRefused) {
    const auto held = open();
    // Windows checks sharing for each open handle and not for each process, so belonging to the
    // same process gives no way round the first hold.
    EXPECT_THROW(platformTeamFileAccess().openForReading(file.u16string()), TeamFileError);
    EXPECT_THROW(platformTeamFileAccess().openForReadingAndWriting(file.u16string()),
                 TeamFileError);
}

INSTANTIATE_TEST_SUITE_P(Windows, HeldTeamFile,
                         ::testing::Values(Row{"ForReading", false},
                                           Row{"ForReadingAndWriting", true}),
                         RowName());

} // namespace
} // namespace tombwright::testing
