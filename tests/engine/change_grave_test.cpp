// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"
#include "engine/file_info.h"
#include "engine/team_record_search.h"
#include "tests/engine/game_team_files.h"
#include "tests/engine/meddling_access.h"
#include "tests/engine/recording_window.h"
#include "tests/engine/run_transcripts.h"
#include "tests/engine/scratch_dir.h"
#include "tests/engine/team_file_run.h"
#include "tests/support/row_name.h"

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
using tombwright::testing::Row;
using tombwright::testing::RowName;

namespace fs = std::filesystem;
using namespace messages;
using namespace std::string_literals;

const std::u16string team = u"Bravo";
const std::u16string worm = u"Alpha";
constexpr int flame5 = 0x7F;
const std::string flame5Text = toUtf8(lastGraveText);
const std::string outOfRange = "team record search read past the file image";

class ChangeGraveTest : public ::testing::Test, protected TeamFileRun {};

// One whole transcript for each way a run can end.

TEST_F(ChangeGraveTest, SuccessTranscript) {
    const Bytes before = teamFile(1000, 100, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = flame5;

    EXPECT_EQ(run(), joinedLines(
                         {turnBusy,
                          {status(statusParsing), status(statusWriting), "read ListIndex",
                           "read ItemData 127", status(statusDone)},
                          enableAll,
                          {"read List 127", successBox("Bravo", flame5Text), status(statusIdle)}}));
    EXPECT_EQ(result, RunResult{});
    Bytes expected = before;
    expected[100 + 220] = 0x7F;
    EXPECT_EQ(readAll(file), expected);
}

TEST_F(ChangeGraveTest, TeamNameTooShortTranscript) {
    useFile(teamFile(1000, 100, team, worm));
    typeNames(u"Brav", worm);
    EXPECT_EQ(run(), (Lines{"read Text2", box(titleNameLength, teamNameTooShort)}));
    EXPECT_EQ(result, endedAs(RunEnd::nameTooShort));
}

TEST_F(ChangeGraveTest, WormNameTooShortTranscript) {
    useFile(teamFile(1000, 100, team, worm));
    typeNames(team, u"Alph");
    EXPECT_EQ(run(), (Lines{"read Text2", "read Text3", box(titleNameLength, wormNameTooShort)}));
    EXPECT_EQ(result, endedAs(RunEnd::nameTooShort));
}

TEST_F(ChangeGraveTest, LoadFailureTranscript) {
    window.text1 = (dir.path() / "missing.wwp").u16string();
    typeNames(team, worm);
    EXPECT_EQ(run(), joinedLines({turnBusy, {loadFailedBox()}, returnToIdle}));
    EXPECT_EQ(result, failedLoad(reasons::cannotOpen));
}

TEST_F(ChangeGraveTest, TeamNotFoundTranscript) {
    useFile(teamFile(1000, 100, u"Delta", worm));
    typeNames(u"Bravo Squad", worm);
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"Could not find the team name 'Bravo Squad' "
                                   "inside Wg.wgt.\""},
                                  returnToIdle}));
    EXPECT_EQ(result, endedAs(RunEnd::teamNotFound));
}

TEST_F(ChangeGraveTest, WormNotFoundTranscript) {
    useFile(teamFile(1000, 100, team, u"Gamma"));
    typeNames(team, u"Alpha One");
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"Could not find the first player name 'Alpha "
                                   "One' the proper distance after the team name. Make sure that "
                                   "is your first worm's name.\""},
                                  returnToIdle}));
    EXPECT_EQ(result, endedAs(RunEnd::wormNotFound));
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

TEST_F(ChangeGraveTest, CustomGraveRefusedTranscript) {
    useFile(wgt, "WG.WGT");
    typeNames(u"Sheep Lovers", u"Baabara");
    window.listIndex = flame5;
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"The team 'Sheep Lovers' has a custom grave "
                                   "picture, and a grave written over it would break the team "
                                   "file. Nothing was changed. In the game, give this team one of "
                                   "the six default graves first.\""},
                                  returnToIdle}));
    EXPECT_EQ(result, endedAs(RunEnd::customGraveRefused));
    EXPECT_EQ(readAll(file), wgt);
}

TEST_F(ChangeGraveTest, DefaultGraveRefusedTranscript) {
    useFile(wwp);
    typeNames(u"Charlie Company", u"Delta");
    window.listIndex = flame5;
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"The team 'Charlie Company' still has one of "
                                   "the six default graves, and a team changed from one of them "
                                   "disappears from the game. Nothing was changed. In the game, "
                                   "set this team's grave to something other than the six default "
                                   "graves first.\""},
                                  returnToIdle}));
    EXPECT_EQ(result, endedAs(RunEnd::defaultGraveRefused));
    EXPECT_EQ(readAll(file), wwp);
}

TEST_F(ChangeGraveTest, SearchFailureTranscript) {
    Bytes bytes(100001, '.');
    bytes.back() = 'B';
    useFile(bytes);
    typeNames(team, worm);
    EXPECT_EQ(run(),
              joinedLines({turnBusy, {status(statusParsing), unknownErrorBox()}, returnToIdle}));
    EXPECT_EQ(result, failedWrite(outOfRange));
    EXPECT_EQ(readAll(file), bytes);
}

TEST_F(ChangeGraveTest, WriteFailureTranscript) {
    const Bytes before = teamFile(1000, 100, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = 3;
    window.graveCode = [](int) { return 256; };
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing), status(statusWriting), "read ListIndex",
                                   "read ItemData 3", unknownErrorBox()},
                                  returnToIdle}));
    EXPECT_EQ(result, failedWrite(reasons::graveCodeOutOfRange));
    EXPECT_EQ(readAll(file), before);
}

// The last close failed, and another program rewrote the file before the run could undo its
// write: the run cannot put the file back as it was, and says where the grave may be.
TEST_F(ChangeGraveTest, GraveMayBeWrittenTranscript) {
    const Bytes before = teamFile(1000, 100, team, worm);
    const Bytes moved = teamFile(1000, 300, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = 3;
    MeddlingAccess access;
    access.afterClose = [&] {
        dir.write("Wg.wwp", moved);
        throw TeamFileError(reasons::closeFailed);
    };
    EXPECT_EQ(run(access),
              joinedLines({turnBusy,
                           {status(statusParsing), status(statusWriting), "read ListIndex",
                            "read ItemData 3",
                            box(titleError, u"Could not finish writing the grave, it "
                                            u"may already be in '" +
                                                file.u16string() + u"'. Please try again.")},
                           returnToIdle}));
    EXPECT_EQ(result, graveMayBeWritten(reasons::closeFailed, reasons::otherContentThanWritten));
    EXPECT_EQ(readAll(file), moved);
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
Outcome teamMissing(std::string_view teamText) {
    return {"box \"Error\" \"Could not find the team name '" + std::string(teamText) +
                "' inside Wg.wgt.\"",
            status(statusParsing), endedAs(RunEnd::teamNotFound), std::nullopt};
}
Outcome graveRefused(std::string_view teamText, std::u16string_view after, RunEnd end) {
    return {box(titleError,
                std::u16string(graveRefusedBefore) + fromUtf8(teamText) + std::u16string(after)),
            status(statusParsing), endedAs(end), std::nullopt};
}
Outcome customGraveRefused(std::string_view teamText) {
    return graveRefused(teamText, customGraveRefusedAfter, RunEnd::customGraveRefused);
}
Outcome defaultGraveRefused(std::string_view teamText) {
    return graveRefused(teamText, defaultGraveRefusedAfter, RunEnd::defaultGraveRefused);
}
Outcome wormMissing(std::string_view wormText) {
    return {"box \"Error\" \"Could not find the first player name '" + std::string(wormText) +
                "' the proper distance after the team name. Make sure that is your first "
                "worm's name.\"",
            status(statusParsing), endedAs(RunEnd::wormNotFound), std::nullopt};
}

struct RunCase {
    const char* name;
    Bytes file;
    std::u16string team;
    std::u16string worm;
    int listIndex;
    Outcome outcome;
};

Bytes withName(Bytes bytes, std::size_t at, std::u16string_view name) {
    putName(bytes, at, name);
    return bytes;
}

class RunOutcomes : public ::testing::TestWithParam<RunCase>, protected TeamFileRun {};

TEST_P(RunOutcomes, BoxStatusResultAndTheFileAfterwards) {
    const RunCase& c = GetParam();
    useFile(c.file);
    typeNames(c.team, c.worm);
    window.listIndex = c.listIndex;

    EXPECT_TRUE(endedWith(run(), c.outcome.box, c.outcome.statusUnderBox));
    EXPECT_EQ(result, c.outcome.result);

    Bytes expected = c.file;
    if (c.outcome.write) {
        const auto [offset, byte] = *c.outcome.write;
        if (expected.size() <= offset)
            expected.resize(offset + 1, 0);
        expected[offset] = byte;
    }
    EXPECT_EQ(readAll(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunOutcomes,
    ::testing::Values(
        RunCase{"fiveCodeUnitsPassTheLengthTest", teamFile(600, 0, u"Bravo", u"Alpha"), u"Bravo",
                u"Alpha", 0, success(220, 0x00, "Bravo", "00 - Gravestone 1")},
        RunCase{"twoLettersAndThreeSpacesPass", teamFile(600, 40, u"Br   ", u"Al   "), u"Br   ",
                u"Al   ", 5, success(260, 0x05, "Br   ", "05 - Gravestone 6")},
        RunCase{"theCodeIsHexadecimalInTheText", teamFile(600, 40, team, worm), team, worm, 10,
                success(260, 0x0A, "Bravo", "0A - Down Arrow (Purple)")},
        RunCase{"longestGraveTextIsQuotedWhole", teamFile(600, 40, team, worm), team, worm, 0x67,
                success(260, 0x67, "Bravo", "67 - Fallout Jolly Roger (Sudden Death Background)")},
        RunCase{"theFullTeamNameIsQuoted", teamFile(600, 40, team, worm), u"Bravo Company", worm,
                0x3B, success(260, 0x3B, "Bravo Company", "3B - Sheep")},
        RunCase{"recordAtOffset0WritesOffset220", teamFile(600, 0, team, worm), team, worm, flame5,
                success(220, 0x7F, "Bravo", flame5Text)},
        RunCase{"firstFullMatchWins",
                withName(withName(teamFile(2000, 700, team, worm), 100, team), 117, worm), team,
                worm, 1, success(320, 0x01, "Bravo", "01 - Gravestone 2")},
        RunCase{"teamKeySeenButNeverWithTheWormAtItsDistance",
                withName(teamFile(2000, 100, team, u"Gamma"), 500, worm), team, worm, 1,
                wormMissing("Alpha")},
        RunCase{"caseMatters", teamFile(600, 40, u"bravo", worm), team, worm, 1,
                teamMissing("Bravo")},
        RunCase{"keyBytesOfNonAsciiCharacters",
                teamFile(600, 40, std::u16string{0xE9, 0xAC, 0x00, u'x', u'y'}, worm),
                std::u16string{0x00E9, 0x20AC, 0x0100, u'x', u'y'}, worm, 2,
                success(260, 0x02, "\xC3\xA9\xE2\x82\xAC\xC4\x80xy", "02 - Gravestone 3")},
        RunCase{"emptyFile", {}, team, worm, 1, teamMissing("Bravo")},
        RunCase{"exactly100001BytesLoadWhole", teamFile(100001, 99000, team, worm), team, worm,
                flame5, success(99220, 0x7F, "Bravo", flame5Text)},
        RunCase{"bytes100002AreRefused", teamFile(100002, 100, team, worm), team, worm, flame5,
                loadFailure(reasons::tooLarge)},
        RunCase{"teamKeyOnTheLastByteOfAWholeImage", withName(Bytes(100001, '.'), 100000, u"B"),
                team, worm, 1, searchFailure()},
        RunCase{"gravePositionPastTheEndLengthensTheFile", teamFile(100, 10, team, worm), team,
                worm, flame5, success(230, 0x7F, "Bravo", flame5Text)}),
    RowName());

Bytes withByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

Bytes cutTo(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// What the game's own layout changes: a W:A file whose records walk to its end is searched at
// its record starts only, and a grave the game needs kept is refused.
INSTANTIATE_TEST_SUITE_P(
    TeamFileLayouts, RunOutcomes,
    ::testing::Values(
        RunCase{"wgtTeamAfterACustomGrave", wgt, u"Bravo", u"Alpha", flame5,
                success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        RunCase{"wgtCustomGraveIsRefused", wgt, u"Sheep Lovers", u"Baabara", flame5,
                customGraveRefused("Sheep Lovers")},
        RunCase{"wgtCustomGraveIsRefusedWhateverTheCode", wgt, u"Sheep Lovers", u"Baabara", 0,
                customGraveRefused("Sheep Lovers")},
        // 4-UP's "Worm 1" and "Worm 2" stand 17 bytes apart, as a team name and its worm do.
        RunCase{"wgtKeysInAWormListBeforeTheTeam", wgt, u"Worm Warriors", u"Worm Kid", flame5,
                success(wgtGraveOf(3), 0x7F, "Worm Warriors", flame5Text)},
        RunCase{"wgtTeamWithoutTheWorm", wgt, u"Bravo", u"Beta ", flame5, wormMissing("Beta ")},
        RunCase{"wgtTeamKeyOnlyInAWormList", wgt, u"Rambo", u"Alpha", flame5, teamMissing("Rambo")},
        // Files that do not walk are scanned byte by byte, worm lists and all.
        RunCase{"wgtWrongTeamCountIsScannedAsBefore", withByte(wgt, 5, 6), u"Worm Warriors",
                u"Worm Kid", flame5,
                success(wgtRecordAt(wgtTeams, 1) + 17 + 220, 0x7F, "Worm Warriors", flame5Text)},
        RunCase{"wgtWrongTeamCountStillRefusesACustomGrave", withByte(wgt, 5, 4), u"Sheep Lovers",
                u"Baabara", flame5, customGraveRefused("Sheep Lovers")},
        RunCase{"wgtCutOffStillRefusesACustomGrave", cutTo(wgt, wgt.size() - 1), u"Sheep Lovers",
                u"Baabara", flame5, customGraveRefused("Sheep Lovers")},
        RunCase{"wgtCutOffIsScannedAndFindsTheTeam", cutTo(wgt, wgt.size() - 1), u"Bravo", u"Alpha",
                flame5, success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        RunCase{"wgtGravePastTheEndLengthensTheFile", cutTo(wgt, wgtRecordAt(wgtTeams, 4) + 100),
                u"Bravo", u"Alpha", flame5, success(wgtGraveOf(4), 0x7F, "Bravo", flame5Text)},
        RunCase{"wwpFirstGravestoneIsRefused", wwp, u"Bravo", u"Alpha", flame5,
                defaultGraveRefused("Bravo")},
        RunCase{"wwpSixthGravestoneIsRefused", wwp, u"Charlie", u"Delta", 0x10,
                defaultGraveRefused("Charlie")},
        RunCase{"wwpOtherGraveChangesEvenToAGravestone", wwp, u"Echo Team", u"Foxtrot", 0,
                success(wwpGraveOf(2), 0x00, "Echo Team", "00 - Gravestone 1")},
        RunCase{"wwpGraveByteOf0x80Changes", wwp, u"Golf Club", u"Hotel", flame5,
                success(wwpGraveOf(3), 0x7F, "Golf Club", flame5Text)},
        RunCase{"wwpGravePastTheEndLengthensTheFile", cutTo(wwp, wwpRecordAt(0) + 100), u"Bravo",
                u"Alpha", flame5, success(wwpGraveOf(0), 0x7F, "Bravo", flame5Text)},
        RunCase{"neitherSignatureWithAGravestoneChanges",
                withByte(teamFile(600, 40, team, worm), 260, 0x00), team, worm, flame5,
                success(260, 0x7F, "Bravo", flame5Text)},
        RunCase{"neitherSignatureWithAPictureByteChanges",
                withByte(teamFile(600, 40, team, worm), 260, 0x80), team, worm, flame5,
                success(260, 0x7F, "Bravo", flame5Text)},
        RunCase{"wgtLayoutWithoutItsSignatureIsScanned", withByte(wgt, 0, 'X'), u"Sheep Lovers",
                u"Baabara", flame5, success(wgtGraveOf(2), 0x7F, "Sheep Lovers", flame5Text)}),
    RowName());

TEST_F(ChangeGraveTest, BothNamesTooShortShowOnlyTheTeamNameBoxOnce) {
    const Bytes before = teamFile(600, 40, team, worm);
    useFile(before);
    typeNames(u"Bra", u"Al");
    EXPECT_EQ(run(), (Lines{"read Text2", box(titleNameLength, teamNameTooShort)}));
    EXPECT_EQ(readAll(file), before);
}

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
    window.text1 = GetParam().path(dir.path());
    typeNames(team, worm);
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
    std::function<void(TeamFileRun&)> arrange;
};

class AfterAFailure : public ::testing::TestWithParam<FailureCase>, protected TeamFileRun {};

TEST_P(AfterAFailure, TheNextRunSucceeds) {
    const Bytes good = teamFile(600, 30, team, worm);
    useFile(good);
    typeNames(team, worm);
    window.listIndex = flame5;
    GetParam().arrange(*this);
    run();
    ASSERT_NE(result.end, RunEnd::succeeded);

    window = RecordingWindow{};
    useFile(good);
    typeNames(team, worm);
    window.listIndex = flame5;
    EXPECT_EQ(boxesOf(run()), Lines{successBox("Bravo", flame5Text)});
    EXPECT_EQ(result, RunResult{});
    Bytes expected = good;
    expected[250] = 0x7F;
    EXPECT_EQ(readAll(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AfterAFailure,
    ::testing::Values(
        FailureCase{"nameTooShort", [](TeamFileRun& r) { r.typeNames(u"Brav", worm); }},
        FailureCase{
            "missingFile",
            [](TeamFileRun& r) { r.window.text1 = (r.dir.path() / "gone.wwp").u16string(); }},
        FailureCase{
            "tooLarge",
            [](TeamFileRun& r) { r.useFile(teamFile(100002, 0, team, worm), "large.wwp"); }},
        FailureCase{
            "teamNotFound",
            [](TeamFileRun& r) { r.useFile(teamFile(600, 0, u"Delta", worm), "other.wwp"); }},
        FailureCase{"searchOutOfRange",
                    [](TeamFileRun& r) {
                        r.useFile(withName(Bytes(100001, 0), 100000, u"B"), "edge.wwp");
                    }},
        FailureCase{"codeOutOfRange",
                    [](TeamFileRun& r) { r.window.graveCode = [](int) { return -1; }; }},
        FailureCase{"customGraveRefused",
                    [](TeamFileRun& r) {
                        r.useFile(wgt, "WG.WGT");
                        r.typeNames(u"Sheep Lovers", u"Baabara");
                    }},
        FailureCase{"defaultGraveRefused",
                    [](TeamFileRun& r) {
                        r.useFile(wwp, "team.wwp");
                        r.typeNames(u"Bravo", u"Alpha");
                    }}),
    RowName());

class GraveCodes : public ::testing::TestWithParam<std::int32_t>, protected TeamFileRun {};

TEST_P(GraveCodes, OnlyCodesThatFitInAByteAreWritten) {
    const std::int32_t code = GetParam();
    const bool fits = code >= 0 && code <= 255;
    const Bytes before = teamFile(600, 30, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.graveCode = [code](int) { return code; };
    const Lines transcript = run();
    Bytes expected = before;
    if (fits) {
        expected[250] = static_cast<std::uint8_t>(code);
        EXPECT_EQ(statusAtFirstBox(transcript), status(statusDone));
        EXPECT_EQ(result, RunResult{});
    } else {
        EXPECT_TRUE(endedInWriteFailure(transcript));
        EXPECT_EQ(result, failedWrite(reasons::graveCodeOutOfRange));
    }
    EXPECT_EQ(readAll(file), expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, GraveCodes, ::testing::Values(0, 255, -1, 256, INT32_MIN),
                         [](const auto& row) {
                             return row.param < 0
                                        ? "minus" + std::to_string(-std::int64_t{row.param})
                                        : std::to_string(row.param);
                         });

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
const Bytes loadedFile = teamFile(600, 30, team, worm);
const Bytes savedAgain = withName(withName(Bytes(600, '.'), 130, team), 147, worm);

class ChangedSinceTheLoad : public ::testing::TestWithParam<ChangedFileCase>,
                            protected TeamFileRun {};

TEST_P(ChangedSinceTheLoad, GetsNoByteOrTheRightOne) {
    useFile(loadedFile);
    typeNames(team, worm);
    window.listIndex = flame5;
    Bytes expected;
    MeddlingAccess access;
    access.beforeOpenForWriting = [&] {
        expected = GetParam().change(file, dir.path(), loadedFile);
    };

    const Lines transcript = run(access);
    if (GetParam().reason.empty()) {
        EXPECT_EQ(result, RunResult{});
        expected[250] = 0x7F;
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
enum class Refusal { flush, closeOfADuplicate, lastClose };

struct StorageCase {
    const char* name;
    Refusal refusal;
    std::size_t fileSize; // the record starts at 30, so its grave byte is at 250
    std::string_view reason;
};

class StorageSaysNo : public ::testing::TestWithParam<StorageCase>, protected TeamFileRun {};

TEST_P(StorageSaysNo, AfterTheWriteLeavesTheFileAsItWas) {
    const Bytes before = teamFile(GetParam().fileSize, 30, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = flame5;
    MeddlingAccess access;
    const auto refuse = [](std::string_view reason) {
        return [reason] { throw TeamFileError(reason); };
    };
    switch (GetParam().refusal) {
    case Refusal::flush:
        access.afterFlush = refuse(reasons::flushFailed);
        break;
    case Refusal::closeOfADuplicate:
        access.afterCloseDuplicate = refuse(reasons::closeFailed);
        break;
    case Refusal::lastClose:
        access.afterClose = refuse(reasons::closeFailed);
        break;
    }

    EXPECT_TRUE(endedInWriteFailure(run(access)));
    EXPECT_EQ(result, failedWrite(GetParam().reason));
    EXPECT_EQ(readAll(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StorageSaysNo,
    ::testing::Values(
        StorageCase{"flushOverAByteOfTheFile", Refusal::flush, 600, reasons::flushFailed},
        StorageCase{"flushAfterTheFileGrew", Refusal::flush, 100, reasons::flushFailed},
        // The file still held: the undo goes through it.
        StorageCase{"closeOverAByteOfTheFile", Refusal::closeOfADuplicate, 600,
                    reasons::closeFailed},
        StorageCase{"closeAfterTheFileGrew", Refusal::closeOfADuplicate, 100, reasons::closeFailed},
        // The file let go of: the undo opens it again.
        StorageCase{"lastCloseOverAByteOfTheFile", Refusal::lastClose, 600, reasons::closeFailed},
        StorageCase{"lastCloseAfterTheFileGrew", Refusal::lastClose, 100, reasons::closeFailed}),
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

const Bytes savedLonger = teamFile(700, 30, team, worm);

class LetGoBeforeTheUndo : public ::testing::TestWithParam<LetGoCase>, protected TeamFileRun {
protected:
    // Files an in-process stand-in for the other program holds open.
    std::optional<std::ifstream> heldOpen;
};

TEST_P(LetGoBeforeTheUndo, TouchesOnlyTheFileAsTheWriteLeftIt) {
    useFile(loadedFile);
    typeNames(team, worm);
    window.listIndex = flame5;
    Bytes written = loadedFile;
    written[250] = 0x7F;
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
    const Bytes before = teamFile(600, 30, team, worm);
    useFile(before, "\xEF\xBF\xBD.wwp");
    typeNames(team, worm);
    window.listIndex = flame5;
    window.text1 = dir.path().u16string() + u"/" + GetParam().value;

    EXPECT_EQ(FileInfoMod::getFileInfo(window.text1), FileInfoMod::errorRecord());
    EXPECT_TRUE(endedInLoadFailure(run()));
    EXPECT_EQ(result, failedLoad(reasons::pathNotConvertible));
    EXPECT_EQ(readAll(file), before);
}

INSTANTIATE_TEST_SUITE_P(Surrogates, UnconvertiblePath,
                         ::testing::Values(Row{"highAlone", std::u16string{0xD800} + u".wwp"},
                                           Row{"lowAlone", std::u16string{0xDC00} + u".wwp"}),
                         RowName());

// The directory entry is looked up before the file is opened; a file that changed size in
// between is not the file the lookup described.
class ResizedBeforeTheOpen : public ::testing::TestWithParam<std::size_t>, protected TeamFileRun {};

TEST_P(ResizedBeforeTheOpen, FailsTheLoadAndIsNotWritten) {
    useFile(teamFile(1000, 30, team, worm));
    typeNames(team, worm);
    const Bytes resized = teamFile(GetParam(), 30, team, worm);
    MeddlingAccess access;
    access.beforeOpenForReading = [&] { dir.write("Wg.wwp", resized); };

    EXPECT_TRUE(endedInLoadFailure(run(access)));
    EXPECT_EQ(result, failedLoad(reasons::sizeChangedSinceLookup));
    EXPECT_EQ(readAll(file), resized);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedBeforeTheOpen, ::testing::Values(100002, 2000, 500),
                         [](const auto& row) { return "to" + std::to_string(row.param); });

// Taken away after the search: the write must not bring back an empty file in its place.
class GoneBeforeTheWrite : public ::testing::TestWithParam<Row<void (*)(const fs::path&)>>,
                           protected TeamFileRun {};

TEST_P(GoneBeforeTheWrite, IsAWriteFailureAndNothingIsCreated) {
    const Bytes before = teamFile(600, 30, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.onStatus[toUtf8(statusWriting)] = [&] { GetParam().value(file); };
    EXPECT_TRUE(endedInWriteFailure(run()));
    EXPECT_EQ(result, failedWrite(reasons::cannotOpen));
    EXPECT_FALSE(fs::exists(file));
    if (fs::exists(dir.path() / "moved.wwp")) {
        EXPECT_EQ(readAll(dir.path() / "moved.wwp"), before);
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
