// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/file_info.h"
#include "engine/team_record_search.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/no_match_record.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/run_cases.h"
#include "tests/support/run_texts.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int flame5 = 0x7F;
const std::string flame5Text = toUtf8(lastGraveText);
const std::string outOfRange = "team record search read past the file image";

class ChangeGraveTest : public ::testing::Test, protected TeamFileRun {};

// The run cases every front end is held to, here through the engine alone: each one's whole
// transcript, and the team file afterwards.
class RunCases : public ::testing::TestWithParam<RunCase>, protected TeamFileRun {};

TEST_P(RunCases, GoThroughTheirWholeTranscript) {
    arrange(GetParam().run);
    EXPECT_EQ(run(), transcriptOf(GetParam()));
    EXPECT_EQ(readAll(file), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Shared, RunCases, ::testing::ValuesIn(runCases()), RowName());

// The ends that only the engine's tests can bring about, each as its whole transcript.

TEST_F(ChangeGraveTest, SearchFailureTranscript) {
    Bytes bytes(100001, '.');
    bytes.back() = 'B';
    arrange({.file = bytes});
    EXPECT_EQ(run(),
              joinedLines({turnBusy, {status(statusParsing), unknownErrorBox()}, returnToIdle}));
    EXPECT_EQ(result, failedWrite(outOfRange));
    EXPECT_EQ(readAll(file), bytes);
}

TEST_F(ChangeGraveTest, WriteFailureTranscript) {
    const Bytes before = teamFile(1000, 100, u"Bravo", u"Alpha");
    arrange({.file = before, .grave = 3});
    window.graveCode = [](int) { return 256; };
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing), status(statusWriting), unknownErrorBox()},
                                  returnToIdle}));
    EXPECT_EQ(result, failedWrite(reasons::graveCodeOutOfRange));
    EXPECT_EQ(readAll(file), before);
}

// The last close failed, and another program rewrote the file before the run could undo its
// write: the run cannot put the file back as it was, and says where the grave may be.
TEST_F(ChangeGraveTest, GraveMayBeWrittenTranscript) {
    const Bytes moved = teamFile(1000, 300, u"Bravo", u"Alpha");
    arrange({.file = teamFile(1000, 100, u"Bravo", u"Alpha"), .grave = 3});
    MeddlingAccess access;
    access.afterClose = [&] {
        dir.write(teamFileName, moved);
        throw TeamFileError(reasons::closeFailed);
    };
    EXPECT_EQ(run(access),
              joinedLines({turnBusy,
                           {status(statusParsing), status(statusWriting),
                            box(u"Error", u"Could not finish writing the grave, it may already be "
                                          u"in '" +
                                              file.u16string() + u"'. Please try again.")},
                           returnToIdle}));
    EXPECT_EQ(result, graveMayBeWritten(reasons::closeFailed, reasons::otherContentThanWritten));
    EXPECT_EQ(readAll(file), moved);
}

// A W:A team file as the game writes it: a name field with an old name after its NUL, a team
// whose worm list holds two names that stand as a team and its worm would, a custom grave
// picture, and teams after it.
const std::vector<GameTeam> wgtTeams = {
    {"2-UP\0r Two"s, {"Player 1", "Player 2"}, 0x02},
    {"4-UP", {"Worm 1", "Worm 2", "Worm 3", "Worm 4"}, 0x00},
    {"Sheep Lovers", {"Baabara", "Rambo"}, 0x80},
    {"Worm Warriors", {"Worm Kid", "Worm Pup"}, 0x12},
    {"Bravo", {"Alpha", "Beta"}, 0x11},
};
const Bytes wgt = wgtTeamFile(wgtTeams);

std::size_t wgtGraveOf(std::size_t index) {
    return wgtRecordAt(wgtTeams, index) + 220;
}

// A WWP team file: two teams with gravestones, two with other graves.
const std::vector<GameTeam> wwpTeams = {
    {"Bravo", {"Alpha"}, 0x00},
    {"Charlie", {"Delta"}, 0x05},
    {"Echo Team", {"Foxtrot"}, 0x06},
    {"Golf Club", {"Hotel"}, 0x80},
};
const Bytes wwp = wwpTeamFile(wwpTeams);

std::size_t wwpGraveOf(std::size_t index) {
    return wwpRecordAt(index) + 220;
}

// The other cases: what differs is the box, the status text under it, how the run ended and
// the file's bytes.

struct Outcome {
    std::string box;
    std::string statusUnderBox;
    RunResult result;
    std::optional<std::pair<std::size_t, std::uint8_t>> write; // offset and byte, if written
};

Outcome success(std::size_t offset, std::uint8_t byte, std::string_view teamText,
                std::string_view grave) {
    return {successBox(teamText, grave), status(statusDone), {}, std::pair{offset, byte}};
}
Outcome loadFailure(std::string_view reason) {
    return {loadFailedBox(), status(statusLoading), failedLoad(reason), std::nullopt};
}
Outcome searchFailure() {
    return {unknownErrorBox(), status(statusParsing), failedWrite(outOfRange), std::nullopt};
}
Outcome writeFailure(std::string_view reason) {
    return {unknownErrorBox(), status(statusWriting), failedWrite(reason), std::nullopt};
}
Outcome teamMissing(std::string_view teamText) {
    return {box(titleError, teamNotFoundText(fromUtf8(teamText))), status(statusParsing),
            endedAs(RunEnd::teamNotFound), std::nullopt};
}
Outcome customGraveRefused(std::string_view teamText) {
    return {box(titleError, customGraveRefusedText(fromUtf8(teamText))), status(statusParsing),
            endedAs(RunEnd::customGraveRefused), std::nullopt};
}
Outcome defaultGraveRefused(std::string_view teamText) {
    return {box(titleError, defaultGraveRefusedText(fromUtf8(teamText))), status(statusParsing),
            endedAs(RunEnd::defaultGraveRefused), std::nullopt};
}
Outcome wormMissing(std::string_view wormText) {
    return {box(titleError, wormNotFoundText(fromUtf8(wormText))), status(statusParsing),
            endedAs(RunEnd::wormNotFound), std::nullopt};
}

struct OutcomeCase {
    const char* name;
    ReadyRun run;
    Outcome outcome;
};

// The file as the row expects it afterwards.
Bytes afterwards(const Bytes& before, const Outcome& outcome) {
    return outcome.write ? withByte(before, outcome.write->first, outcome.write->second) : before;
}

class RunOutcomes : public ::testing::TestWithParam<OutcomeCase>, protected TeamFileRun {};

TEST_P(RunOutcomes, BoxStatusResultAndTheFileAfterwards) {
    const OutcomeCase& c = GetParam();
    arrange(c.run);
    EXPECT_TRUE(endedWith(run(), c.outcome.box, c.outcome.statusUnderBox));
    EXPECT_EQ(result, c.outcome.result);
    EXPECT_EQ(readAll(file), afterwards(c.run.file, c.outcome));
}

// The team Bravo and its worm Alpha at 40, so the grave byte is at 260.
const Bytes bravoAt40 = teamFile(600, 40, u"Bravo", u"Alpha");

INSTANTIATE_TEST_SUITE_P(
    Runs, RunOutcomes,
    ::testing::Values(
        OutcomeCase{"fiveCodeUnitsPassTheLengthTest",
                    {.file = teamFile(600, 0, u"Bravo", u"Alpha"), .grave = 0},
                    success(220, 0x00, "Bravo", "00 - Gravestone 1")},
        OutcomeCase{"twoLettersAndThreeSpacesPass",
                    {.file = teamFile(600, 40, u"Br   ", u"Al   "),
                     .team = u"Br   ",
                     .worm = u"Al   ",
                     .grave = 5},
                    success(260, 0x05, "Br   ", "05 - Gravestone 6")},
        OutcomeCase{"theCodeIsHexadecimalInTheText",
                    {.file = bravoAt40, .grave = 10},
                    success(260, 0x0A, "Bravo", "0A - Down Arrow (Purple)")},
        OutcomeCase{
            "longestGraveTextIsQuotedWhole",
            {.file = bravoAt40, .grave = 0x67},
            success(260, 0x67, "Bravo", "67 - Fallout Jolly Roger (Sudden Death Background)")},
        OutcomeCase{"theFullTeamNameIsQuoted",
                    {.file = bravoAt40, .team = u"Bravo Company", .grave = 0x3B},
                    success(260, 0x3B, "Bravo Company", "3B - Sheep")},
        OutcomeCase{"recordAtOffset0WritesOffset220",
                    {.file = teamFile(600, 0, u"Bravo", u"Alpha")},
                    success(220, 0x7F, "Bravo", flame5Text)},
        OutcomeCase{
            "firstFullMatchWins",
            {.file = withName(withName(teamFile(2000, 700, u"Bravo", u"Alpha"), 100, u"Bravo"), 117,
                              u"Alpha"),
             .grave = 1},
            success(320, 0x01, "Bravo", "01 - Gravestone 2")},
        OutcomeCase{
            "teamKeySeenButNeverWithTheWormAtItsDistance",
            {.file = withName(teamFile(2000, 100, u"Bravo", u"Gamma"), 500, u"Alpha"), .grave = 1},
            wormMissing("Alpha")},
        OutcomeCase{"caseMatters",
                    {.file = teamFile(600, 40, u"bravo", u"Alpha"), .grave = 1},
                    teamMissing("Bravo")},
        OutcomeCase{
            "keyBytesOfNonAsciiCharacters",
            {.file = teamFile(600, 40, std::u16string{0xE9, 0xAC, 0x00, u'x', u'y'}, u"Alpha"),
             .team = std::u16string{0x00E9, 0x20AC, 0x0100, u'x', u'y'},
             .grave = 2},
            success(260, 0x02, "\xC3\xA9\xE2\x82\xAC\xC4\x80xy", "02 - Gravestone 3")},
        OutcomeCase{"emptyFile", {.file = {}, .grave = 1}, teamMissing("Bravo")},
        OutcomeCase{"exactly100001BytesLoadWhole",
                    {.file = teamFile(100001, 99000, u"Bravo", u"Alpha")},
                    success(99220, 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"bytes100002AreRefused",
                    {.file = teamFile(100002, 100, u"Bravo", u"Alpha")},
                    loadFailure(reasons::tooLarge)},
        OutcomeCase{"teamKeyOnTheLastByteOfAWholeImage",
                    {.file = withName(Bytes(100001, '.'), 100000, u"B"), .grave = 1},
                    searchFailure()},
        OutcomeCase{"gravePositionPastTheEndLengthensTheFile",
                    {.file = teamFile(100, 10, u"Bravo", u"Alpha")},
                    success(230, 0x7F, "Bravo", flame5Text)}),
    RowName());

Bytes cutTo(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// What the game's own layout changes: a W:A file whose records walk to its end is searched at
// its record starts only, and a grave the game needs kept is refused.
INSTANTIATE_TEST_SUITE_P(
    TeamFileLayouts, RunOutcomes,
    ::testing::Values(
        OutcomeCase{"wgtTeamAfterACustomGrave",
                    {.file = wgt},
                    success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"wgtCustomGraveIsRefused",
                    {.file = wgt, .team = u"Sheep Lovers", .worm = u"Baabara"},
                    customGraveRefused("Sheep Lovers")},
        OutcomeCase{"wgtCustomGraveIsRefusedWhateverTheCode",
                    {.file = wgt, .team = u"Sheep Lovers", .worm = u"Baabara", .grave = 0},
                    customGraveRefused("Sheep Lovers")},
        // 4-UP's "Worm 1" and "Worm 2" stand 17 bytes apart, as a team name and its worm do.
        OutcomeCase{"wgtKeysInAWormListBeforeTheTeam",
                    {.file = wgt, .team = u"Worm Warriors", .worm = u"Worm Kid"},
                    success(wgtGraveOf(3), 0x7F, "Worm Warriors", flame5Text)},
        OutcomeCase{"wgtTeamWithoutTheWorm", {.file = wgt, .worm = u"Beta "}, wormMissing("Beta ")},
        OutcomeCase{
            "wgtTeamKeyOnlyInAWormList", {.file = wgt, .team = u"Rambo"}, teamMissing("Rambo")},
        // Files that do not walk are scanned byte by byte, worm lists and all.
        OutcomeCase{
            "wgtWrongTeamCountIsScannedAsBefore",
            {.file = withByte(wgt, 5, 6), .team = u"Worm Warriors", .worm = u"Worm Kid"},
            success(wgtRecordAt(wgtTeams, 1) + 17 + 220, 0x7F, "Worm Warriors", flame5Text)},
        OutcomeCase{"wgtWrongTeamCountStillRefusesACustomGrave",
                    {.file = withByte(wgt, 5, 4), .team = u"Sheep Lovers", .worm = u"Baabara"},
                    customGraveRefused("Sheep Lovers")},
        OutcomeCase{
            "wgtCutOffStillRefusesACustomGrave",
            {.file = cutTo(wgt, wgt.size() - 1), .team = u"Sheep Lovers", .worm = u"Baabara"},
            customGraveRefused("Sheep Lovers")},
        OutcomeCase{"wgtCutOffIsScannedAndFindsTheTeam",
                    {.file = cutTo(wgt, wgt.size() - 1)},
                    success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"wgtGravePastTheEndLengthensTheFile",
                    {.file = cutTo(wgt, wgtRecordAt(wgtTeams, 4) + 100)},
                    success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"wwpFirstGravestoneIsRefused", {.file = wwp}, defaultGraveRefused("Bravo")},
        OutcomeCase{"wwpSixthGravestoneIsRefused",
                    {.file = wwp, .team = u"Charlie", .worm = u"Delta", .grave = 0x10},
                    defaultGraveRefused("Charlie")},
        OutcomeCase{"wwpOtherGraveChangesEvenToAGravestone",
                    {.file = wwp, .team = u"Echo Team", .worm = u"Foxtrot", .grave = 0},
                    success(wwpGraveOf(2), 0x00, "Echo Team", "00 - Gravestone 1")},
        OutcomeCase{"wwpGraveByteOf0x80Changes",
                    {.file = wwp, .team = u"Golf Club", .worm = u"Hotel"},
                    success(wwpGraveOf(3), 0x7F, "Golf Club", flame5Text)},
        OutcomeCase{"wwpGravePastTheEndLengthensTheFile",
                    {.file = cutTo(wwp, wwpRecordAt(0) + 100)},
                    success(wwpGraveOf(0), 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"neitherSignatureWithAGravestoneChanges",
                    {.file = withByte(bravoAt40, 260, 0x00)},
                    success(260, 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"neitherSignatureWithAPictureByteChanges",
                    {.file = withByte(bravoAt40, 260, 0x80)},
                    success(260, 0x7F, "Bravo", flame5Text)},
        OutcomeCase{"wgtLayoutWithoutItsSignatureIsScanned",
                    {.file = withByte(wgt, 0, 'X'), .team = u"Sheep Lovers", .worm = u"Baabara"},
                    success(wgtGraveOf(2), 0x7F, "Sheep Lovers", flame5Text)}),
    RowName());

// The code Combo1 holds for the chosen grave: only one that fits in a byte is written, any other
// is a write failure.
struct GraveCodeCase {
    const char* name;
    std::int32_t code;
    Outcome outcome;
};

class GraveCodes : public ::testing::TestWithParam<GraveCodeCase>, protected TeamFileRun {};

TEST_P(GraveCodes, OnlyCodesThatFitInAByteAreWritten) {
    arrange();
    window.graveCode = [code = GetParam().code](int) { return code; };
    EXPECT_TRUE(endedWith(run(), GetParam().outcome.box, GetParam().outcome.statusUnderBox));
    EXPECT_EQ(result, GetParam().outcome.result);
    EXPECT_EQ(readAll(file), afterwards(readyTeamFile(), GetParam().outcome));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GraveCodes,
    ::testing::Values(GraveCodeCase{"0", 0, success(readyGraveAt, 0x00, "Bravo", flame5Text)},
                      GraveCodeCase{"255", 255, success(readyGraveAt, 0xFF, "Bravo", flame5Text)},
                      GraveCodeCase{"minus1", -1, writeFailure(reasons::graveCodeOutOfRange)},
                      GraveCodeCase{"256", 256, writeFailure(reasons::graveCodeOutOfRange)},
                      GraveCodeCase{"minus2147483648", INT32_MIN,
                                    writeFailure(reasons::graveCodeOutOfRange)}),
    RowName());

// A name shorter than five code units stops the run before anything else: only its box, and
// the team name's if both are.
struct TooShortCase {
    const char* name;
    ReadyRun run;
    std::u16string_view text;
};

class NamesTooShort : public ::testing::TestWithParam<TooShortCase>, protected TeamFileRun {};

TEST_P(NamesTooShort, ShowOnlyTheirBoxAndTouchNothing) {
    arrange(GetParam().run);
    EXPECT_EQ(run(), Lines{box(titleNameLength, GetParam().text)});
    EXPECT_EQ(result, endedAs(RunEnd::nameTooShort));
    EXPECT_EQ(readAll(file), GetParam().run.file);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamesTooShort,
    ::testing::Values(TooShortCase{"team", {.team = u"Brav"}, teamNameTooShortText},
                      TooShortCase{"worm", {.worm = u"Alph"}, wormNameTooShortText},
                      TooShortCase{"bothShowOnlyTheTeamNameBoxOnce",
                                   {.team = u"Bra", .worm = u"Al"},
                                   teamNameTooShortText}),
    RowName());

#ifdef _WIN32
constexpr std::string_view placeholderReason = reasons::notRegularFile;
#else
constexpr std::string_view placeholderReason = reasons::cannotOpen;
#endif

struct PathCase {
    const char* name;
    std::function<std::u16string(const fs::path& dir)> path;
    std::string_view reason;
};

class PathsThatNameNoFile : public ::testing::TestWithParam<PathCase>, protected TeamFileRun {};

TEST_P(PathsThatNameNoFile, FailTheLoadAndCreateNothing) {
    arrange();
    window.text1 = GetParam().path(dir.path());
    EXPECT_TRUE(endedInLoadFailure(run()));
    EXPECT_EQ(result, failedLoad(GetParam().reason));
    EXPECT_FALSE(fs::exists(dir.path() / "nothing.wwp"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathsThatNameNoFile,
    ::testing::Values(
        PathCase{"missingFile", [](const fs::path& d) { return (d / "nothing.wwp").u16string(); },
                 reasons::cannotOpen},
        PathCase{"emptyPath", [](const fs::path&) { return std::u16string(); }, reasons::noPath},
        // Windows drops trailing dots, so there it names the current folder.
        PathCase{"thePathBoxsPlaceholder", [](const fs::path&) { return std::u16string(u"..."); },
                 placeholderReason},
        PathCase{"aDirectory", [](const fs::path& d) { return d.u16string(); },
                 reasons::notRegularFile}),
    RowName());

// A failure leaves nothing behind: the next run on a proper file succeeds in full.
struct FailureCase {
    const char* name;
    ReadyRun run;
    std::function<void(RecordingWindow&)> spoil = [](RecordingWindow&) {};
};

class AfterAFailure : public ::testing::TestWithParam<FailureCase>, protected TeamFileRun {};

TEST_P(AfterAFailure, TheNextRunSucceeds) {
    arrange(GetParam().run);
    GetParam().spoil(window);
    run();
    ASSERT_NE(result.end, RunEnd::succeeded);

    window = RecordingWindow{};
    arrange();
    EXPECT_EQ(boxesOf(run()), Lines{successBox("Bravo", flame5Text)});
    EXPECT_EQ(result, RunResult{});
    EXPECT_EQ(readAll(file), withByte(readyTeamFile(), readyGraveAt, 0x7F));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AfterAFailure,
    ::testing::Values(
        FailureCase{"nameTooShort", {.team = u"Brav"}},
        FailureCase{"missingFile", {.fileName = "gone.wwp"}},
        FailureCase{"tooLarge", {.file = teamFile(100002, 0, u"Bravo", u"Alpha")}},
        FailureCase{"teamNotFound", {.file = teamFile(600, 0, u"Delta", u"Alpha")}},
        FailureCase{"searchOutOfRange", {.file = withName(Bytes(100001, 0), 100000, u"B")}},
        FailureCase{"codeOutOfRange",
                    {},
                    [](RecordingWindow& window) { window.graveCode = [](int) { return -1; }; }},
        FailureCase{"customGraveRefused",
                    {.file = wgt, .team = u"Sheep Lovers", .worm = u"Baabara"}},
        FailureCase{"defaultGraveRefused", {.file = wwp}}),
    RowName());

// Another program may save the team file between the load and the write, as a game does when a
// match ends: the byte goes only into the file and the bytes that were searched, or nowhere.
struct ChangedFileCase {
    const char* name;
    // Changes the file at `file` in the scratch folder; returns the bytes it must then hold.
    std::function<Bytes(const fs::path& file, const fs::path& dir, const Bytes& loaded)> change;
    std::string_view reason; // empty: the change is no change, and the run succeeds
};

void writeInPlace(const fs::path& file, const Bytes& bytes) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The same team saved again with one more team in front of it: its record moved.
const Bytes loadedFile = readyTeamFile();
const Bytes savedAgain = withName(withName(Bytes(600, '.'), 130, u"Bravo"), 147, u"Alpha");

class ChangedSinceTheLoad : public ::testing::TestWithParam<ChangedFileCase>,
                            protected TeamFileRun {};

TEST_P(ChangedSinceTheLoad, GetsNoByteOrTheRightOne) {
    arrange();
    Bytes expected;
    MeddlingAccess access;
    access.beforeOpenForWriting = [&] {
        expected = GetParam().change(file, dir.path(), loadedFile);
    };

    const Lines transcript = run(access);
    if (GetParam().reason.empty()) {
        EXPECT_EQ(result, RunResult{});
        expected[readyGraveAt] = 0x7F;
    } else {
        EXPECT_TRUE(endedInWriteFailure(transcript));
        EXPECT_EQ(result, failedWrite(GetParam().reason));
    }
    EXPECT_EQ(readAll(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ChangedSinceTheLoad,
    ::testing::Values(ChangedFileCase{"replacedByRename",
                                      [](const fs::path& f, const fs::path& d, const Bytes&) {
                                          const fs::path saved = d / "saving.tmp";
                                          {
                                              std::ofstream(saved, std::ios::binary)
                                                  << std::string(600, 'x');
                                          }
                                          fs::rename(saved, f);
                                          return Bytes(600, 'x');
                                      },
                                      reasons::notTheLoadedFile},
                      ChangedFileCase{"rewrittenInPlace",
                                      [](const fs::path& f, const fs::path&, const Bytes&) {
                                          writeInPlace(f, savedAgain);
                                          return savedAgain;
                                      },
                                      reasons::contentChangedSinceLoad},
                      ChangedFileCase{"oneByteChangedInPlace",
                                      [](const fs::path& f, const fs::path&, const Bytes& loaded) {
                                          Bytes bytes = loaded;
                                          bytes[599] = '!';
                                          writeInPlace(f, bytes);
                                          return bytes;
                                      },
                                      reasons::contentChangedSinceLoad},
                      ChangedFileCase{"truncated",
                                      [](const fs::path& f, const fs::path&, const Bytes& loaded) {
                                          fs::resize_file(f, 300);
                                          return Bytes(loaded.begin(), loaded.begin() + 300);
                                      },
                                      reasons::sizeChangedSinceLoad},
                      ChangedFileCase{"lengthened",
                                      [](const fs::path& f, const fs::path&, const Bytes& loaded) {
                                          fs::resize_file(f, 700);
                                          Bytes bytes = loaded;
                                          bytes.resize(700, 0);
                                          return bytes;
                                      },
                                      reasons::sizeChangedSinceLoad},
                      ChangedFileCase{"savedAgainWithTheSameBytes",
                                      [](const fs::path& f, const fs::path&, const Bytes& loaded) {
                                          writeInPlace(f, loaded);
                                          return loaded;
                                      },
                                      {}}),
    RowName());

// Storage that takes the byte and then fails the flush or the close: the run says it failed,
// and the file must be as it was, whether the byte lay inside it or lengthened it.
struct StorageCase {
    const char* name;
    std::size_t fileSize; // the record starts at 30, so its grave byte is at 250
    // Where the storage says no: a throw at that moment of the access.
    std::function<void()> MeddlingAccess::*refusal;
    std::string_view reason;
};

class StorageSaysNo : public ::testing::TestWithParam<StorageCase>, protected TeamFileRun {};

TEST_P(StorageSaysNo, AfterTheWriteLeavesTheFileAsItWas) {
    const Bytes before = teamFile(GetParam().fileSize, readyTeamAt, u"Bravo", u"Alpha");
    arrange({.file = before});
    MeddlingAccess access;
    access.*GetParam().refusal = [reason = GetParam().reason] { throw TeamFileError(reason); };

    EXPECT_TRUE(endedInWriteFailure(run(access)));
    EXPECT_EQ(result, failedWrite(GetParam().reason));
    EXPECT_EQ(readAll(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StorageSaysNo,
    ::testing::Values(StorageCase{"flushOverAByteOfTheFile", 600, &MeddlingAccess::afterFlush,
                                  reasons::flushFailed},
                      StorageCase{"flushAfterTheFileGrew", 100, &MeddlingAccess::afterFlush,
                                  reasons::flushFailed},
                      // The file still held: the undo goes through it.
                      StorageCase{"closeOverAByteOfTheFile", 600,
                                  &MeddlingAccess::afterCloseDuplicate, reasons::closeFailed},
                      StorageCase{"closeAfterTheFileGrew", 100,
                                  &MeddlingAccess::afterCloseDuplicate, reasons::closeFailed},
                      // The file let go of: the undo opens it again.
                      StorageCase{"lastCloseOverAByteOfTheFile", 600, &MeddlingAccess::afterClose,
                                  reasons::closeFailed},
                      StorageCase{"lastCloseAfterTheFileGrew", 100, &MeddlingAccess::afterClose,
                                  reasons::closeFailed}),
    RowName());

// The last close failed, so the file was let go of before the run knew its outcome, and
// another program took it in that moment. The undo opens the file again and puts the old byte
// back only into the file it wrote, holding just what it wrote; anything else stays as that
// program left it, and the box says that the grave may be in the file.
struct LetGoCase {
    const char* name;
    // What the other program does; returns what the folder must then hold, every file.
    std::function<std::map<std::string, Bytes>(const fs::path& file, const Bytes& written)> act;
    bool keepsItOpen;
    // Why the undo stops: any of these, as the filesystem may give a new file the freed
    // inode number or not. None: the file is as it was, and the run says only that it failed.
    std::vector<std::string_view> whyNotUndone;
};

const Bytes savedLonger = teamFile(700, readyTeamAt, u"Bravo", u"Alpha");

class LetGoBeforeTheUndo : public ::testing::TestWithParam<LetGoCase>, protected TeamFileRun {
protected:
    // Files an in-process stand-in for the other program holds open.
    std::optional<std::ifstream> heldOpen;
};

TEST_P(LetGoBeforeTheUndo, TouchesOnlyTheFileAsTheWriteLeftIt) {
    arrange();
    const Bytes written = withByte(loadedFile, readyGraveAt, 0x7F);
    std::map<std::string, Bytes> afterwards;
    MeddlingAccess access;
    access.afterClose = [&] {
        afterwards = GetParam().act(file, written);
        if (GetParam().keepsItOpen)
            heldOpen.emplace(file, std::ios::binary);
        throw TeamFileError(reasons::closeFailed);
    };

    const Lines transcript = run(access);
    const auto& whys = GetParam().whyNotUndone;
    if (whys.empty()) {
        EXPECT_TRUE(endedInWriteFailure(transcript));
        EXPECT_EQ(result, failedWrite(reasons::closeFailed));
    } else {
        EXPECT_TRUE(endedSayingTheGraveMayBeWritten(transcript, file.u16string()));
        EXPECT_TRUE(std::any_of(whys.begin(), whys.end(), [&](std::string_view why) {
            return result == graveMayBeWritten(reasons::closeFailed, why);
        })) << ::testing::PrintToString(result);
    }
    heldOpen.reset();
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        files[entry.path().filename().string()] = readAll(entry.path());
    EXPECT_EQ(files, afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    OtherPrograms, LetGoBeforeTheUndo,
    ::testing::Values(
        LetGoCase{"nothingElseHappens",
                  [](const fs::path&, const Bytes&) {
                      return std::map<std::string, Bytes>{{"Wg.wwp", loadedFile}};
                  },
                  false,
                  {}},
        // A game that saved back just what was loaded: the grave is not in the file.
        LetGoCase{"savedBackAsLoaded",
                  [](const fs::path& f, const Bytes&) {
                      writeInPlace(f, loadedFile);
                      return std::map<std::string, Bytes>{{"Wg.wwp", loadedFile}};
                  },
                  false,
                  {}},
        // The team's record moved: the old byte must not land in the middle of it.
        LetGoCase{"rewrittenInPlace",
                  [](const fs::path& f, const Bytes&) {
                      writeInPlace(f, savedAgain);
                      return std::map<std::string, Bytes>{{"Wg.wwp", savedAgain}};
                  },
                  false,
                  {reasons::otherContentThanWritten}},
        LetGoCase{"lengthened",
                  [](const fs::path& f, const Bytes&) {
                      writeInPlace(f, savedLonger);
                      return std::map<std::string, Bytes>{{"Wg.wwp", savedLonger}};
                  },
                  false,
                  {reasons::otherContentThanWritten}},
        // Kept as a backup: the grave stays in it, and the box says so.
        LetGoCase{"renamedAway",
                  [](const fs::path& f, const Bytes& written) {
                      fs::rename(f, f.parent_path() / "Wg.bak");
                      return std::map<std::string, Bytes>{{"Wg.bak", written}};
                  },
                  false,
                  {reasons::cannotOpen}},
        LetGoCase{"replacedByRename",
                  [](const fs::path& f, const Bytes&) {
                      std::ofstream(f.parent_path() / "saving.tmp", std::ios::binary)
                          .write(reinterpret_cast<const char*>(savedAgain.data()),
                                 static_cast<std::streamsize>(savedAgain.size()));
                      fs::rename(f.parent_path() / "saving.tmp", f);
                      return std::map<std::string, Bytes>{{"Wg.wwp", savedAgain}};
                  },
                  false,
                  {reasons::notTheLoadedFile}},
        // A new file may get the removed one's inode number, and with it its identity.
        LetGoCase{"removedAndMadeAnew",
                  [](const fs::path& f, const Bytes&) {
                      fs::remove(f);
                      std::ofstream(f, std::ios::binary)
                          .write(reinterpret_cast<const char*>(savedAgain.data()),
                                 static_cast<std::streamsize>(savedAgain.size()));
                      return std::map<std::string, Bytes>{{"Wg.wwp", savedAgain}};
                  },
                  false,
                  {reasons::notTheLoadedFile, reasons::otherContentThanWritten}},
        // Another program got in first and keeps the file open.
        LetGoCase{"heldOpen",
                  [](const fs::path&, const Bytes& written) {
                      return std::map<std::string, Bytes>{{"Wg.wwp", written}};
                  },
                  true,
                  {reasons::heldByAnother}}),
    RowName());

// A path that does not come back from the system's form unchanged names another file: an
// unpaired surrogate comes back as U+FFFD, and a file of that name stands beside it. Nothing is
// looked up, opened or written.
class UnconvertiblePath : public ::testing::TestWithParam<Row<std::u16string>>,
                          protected TeamFileRun {};

TEST_P(UnconvertiblePath, FailsTheLoadAndLeavesTheFileThatItWouldName) {
    arrange();
    useFile(readyTeamFile(), "\xEF\xBF\xBD.wwp");
    window.text1 = dir.path().u16string() + u"/" + GetParam().value;

    EXPECT_EQ(FileInfoMod::getFileInfo(window.text1), noMatchRecord());
    EXPECT_TRUE(endedInLoadFailure(run()));
    EXPECT_EQ(result, failedLoad(reasons::pathNotConvertible));
    EXPECT_EQ(readAll(file), readyTeamFile());
}

INSTANTIATE_TEST_SUITE_P(Surrogates, UnconvertiblePath,
                         ::testing::Values(Row{"highAlone", std::u16string{0xD800} + u".wwp"},
                                           Row{"lowAlone", std::u16string{0xDC00} + u".wwp"}),
                         RowName());

// The directory entry is looked up before the file is opened; a file that changed size in
// between is not the file the lookup described.
class ResizedBeforeTheOpen : public ::testing::TestWithParam<Row<std::size_t>>,
                             protected TeamFileRun {};

TEST_P(ResizedBeforeTheOpen, FailsTheLoadAndIsNotWritten) {
    arrange({.file = teamFile(1000, readyTeamAt, u"Bravo", u"Alpha")});
    const Bytes resized = teamFile(GetParam().value, readyTeamAt, u"Bravo", u"Alpha");
    MeddlingAccess access;
    access.beforeOpenForReading = [&] { dir.write(teamFileName, resized); };

    EXPECT_TRUE(endedInLoadFailure(run(access)));
    EXPECT_EQ(result, failedLoad(reasons::sizeChangedSinceLookup));
    EXPECT_EQ(readAll(file), resized);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedBeforeTheOpen,
                         ::testing::Values(Row<std::size_t>{"to100002", 100002},
                                           Row<std::size_t>{"to2000", 2000},
                                           Row<std::size_t>{"to500", 500}),
                         RowName());

// Taken away after the search: the write must not bring back an empty file in its place.
class GoneBeforeTheWrite : public ::testing::TestWithParam<Row<void (*)(const fs::path&)>>,
                           protected TeamFileRun {};

TEST_P(GoneBeforeTheWrite, IsAWriteFailureAndNothingIsCreated) {
    arrange();
    window.onStatus[toUtf8(statusWriting)] = [&] { GetParam().value(file); };
    EXPECT_TRUE(endedInWriteFailure(run()));
    EXPECT_EQ(result, failedWrite(reasons::cannotOpen));
    EXPECT_FALSE(fs::exists(file));
    if (fs::exists(dir.path() / "moved.wwp")) {
        EXPECT_EQ(readAll(dir.path() / "moved.wwp"), readyTeamFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneBeforeTheWrite,
                         ::testing::Values(Row{"deleted",
                                               +[](const fs::path& f) { fs::remove(f); }},
                                           Row{"renamed",
                                               +[](const fs::path& f) {
                                                   fs::rename(f, f.parent_path() / "moved.wwp");
                                               }}),
                         RowName());

} // namespace
} // namespace tombwright::testing
