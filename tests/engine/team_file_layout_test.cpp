// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file_layout.h"
#include "engine/team_record_search.h"
#include "tests/support/row_name.h"
#include "tests/support/team_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using namespace std::string_literals;
using tombwright::testing::PrintTo;

std::unique_ptr<FileImage> imageOf(const Bytes& bytes) {
    auto image = std::make_unique<FileImage>();
    std::copy(bytes.begin(), bytes.end(), image->begin());
    return image;
}

// A W:A file as the game keeps it: a team whose name field holds an old name after its NUL,
// a custom grave picture in the middle, and teams after it.
const std::vector<GameTeam> teams = {
    {"2-UP\0r Two"s, {"Player 1", "Player 2"}, 0x02},
    {"Sheep Lovers", {"Baabara", "Rambo"}, 0x80},
    {"4-UP", {"Worm 1", "Worm 2", "Worm 3", "Worm 4"}, 0x00},
    {"Bravo", {"Alpha", "Beta"}, 0x11},
};

std::vector<std::int32_t> recordStartsOf(const std::vector<GameTeam>& of) {
    std::vector<std::int32_t> starts;
    for (std::size_t i = 0; i < of.size(); ++i)
        starts.push_back(static_cast<std::int32_t>(wgtRecordAt(of, i)));
    return starts;
}

Bytes cutBy(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

Bytes grownBy(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() + count, 0);
    return bytes;
}

Bytes startingWith(std::string start, Bytes bytes) {
    std::copy(start.begin(), start.end(), bytes.begin());
    return bytes;
}

TEST(GameTeamFiles, RecordsHaveTheGamesSizes) {
    // Fourteen teams, two with custom grave pictures: the size of a real file.
    std::vector<GameTeam> fourteen(14, GameTeam{"Team", {"Worm"}, 0x01});
    fourteen[3].grave = fourteen[9].grave = 0x80;
    EXPECT_EQ(wgtTeamFile(fourteen).size(), 32107u);
    EXPECT_EQ(wgtRecordAt(teams, 2), 11u + 2032 + 3856);
}

struct WalkCase {
    const char* name;
    Bytes file;
    TeamFileFormat format;
    std::optional<std::vector<std::int32_t>> recordStarts;
};

const Bytes wgt = wgtTeamFile(teams);
const Bytes wwp = wwpTeamFile(teams);
const std::size_t lastTeamAt = wgtRecordAt(teams, 3);

const WalkCase walkCases[] = {
    {"wgtWalksToItsEnd", wgt, TeamFileFormat::wgt, recordStartsOf(teams)},
    {"wgtOfOneTeam", wgtTeamFile(std::vector{teams[3]}), TeamFileFormat::wgt,
     std::vector<std::int32_t>{11}},
    {"wgtOfOneTeamWithAPicture", wgtTeamFile(std::vector{teams[1]}), TeamFileFormat::wgt,
     std::vector<std::int32_t>{11}},
    {"wgtOfNoTeams", wgtTeamFile({}), TeamFileFormat::wgt, std::vector<std::int32_t>{}},
    {"countOneTooHigh", withByte(wgt, 5, 5), TeamFileFormat::wgt, std::nullopt},
    {"countOneTooLow", withByte(wgt, 5, 3), TeamFileFormat::wgt, std::nullopt},
    {"countZeroBeforeRecords", withByte(wgt, 5, 0), TeamFileFormat::wgt, std::nullopt},
    {"lastRecordCutOffByOneByte", cutBy(wgt, 1), TeamFileFormat::wgt, std::nullopt},
    {"lastRecordCutOffBeforeItsGrave", cutBy(wgt, 2032 - 220), TeamFileFormat::wgt, std::nullopt},
    {"oneByteMore", grownBy(wgt, 1), TeamFileFormat::wgt, std::nullopt},
    // The grave byte says how long its record is: another one there moves every later record.
    {"pictureGraveSaidWithoutItsBlock", withByte(wgt, lastTeamAt + 220, 0x80), TeamFileFormat::wgt,
     std::nullopt},
    {"pictureBlockWithoutItsGrave", withByte(wgt, wgtRecordAt(teams, 1) + 220, 0x7F),
     TeamFileFormat::wgt, std::nullopt},
    {"headerCutOff", Bytes{'W', 'G', 'T', 0, 0, 1}, TeamFileFormat::wgt, std::nullopt},
    {"signatureAlone", Bytes{'W', 'G', 'T', 0}, TeamFileFormat::wgt, std::nullopt},
    // The image is zero past the file's end, but a file of three bytes has no NUL of its own.
    {"threeBytesOfASignature", Bytes{'W', 'G', 'T'}, TeamFileFormat::other, std::nullopt},
    {"signatureWithoutItsNul", startingWith("WGT ", wgt), TeamFileFormat::other, std::nullopt},
    {"signatureInOtherCase", startingWith("wgt", wgt), TeamFileFormat::other, std::nullopt},
    {"wwpIsNotWalked", wwp, TeamFileFormat::wwp, std::nullopt},
    {"wwpWithTheLayoutOfWgt", startingWith("WWP", wgt), TeamFileFormat::wwp, std::nullopt},
    {"neitherSignature", Bytes(5000, 0x2E), TeamFileFormat::other, std::nullopt},
    {"emptyFile", Bytes{}, TeamFileFormat::other, std::nullopt},
};

class Walks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walks, GiveTheRecordStartsOnlyOfAWgtFileThatEndsWithItsLastRecord) {
    const WalkCase& c = GetParam();
    const auto image = imageOf(c.file);
    const TeamFileLayout layout = readTeamFileLayout(*image, c.file.size());
    EXPECT_EQ(layout.format, c.format);
    EXPECT_EQ(layout.recordStarts, c.recordStarts);
}

INSTANTIATE_TEST_SUITE_P(Files, Walks, ::testing::ValuesIn(walkCases), RowName());

struct GraveCase {
    const char* name;
    TeamFileFormat format;
    std::uint8_t grave;
    GraveRefusal expected;
};

const GraveCase graveCases[] = {
    {"wgtCustomGraveFrom0x80", TeamFileFormat::wgt, 0x80, GraveRefusal::customGrave},
    {"wgtCustomGraveTo0xFF", TeamFileFormat::wgt, 0xFF, GraveRefusal::customGrave},
    {"wgtLastCodeOfTheList", TeamFileFormat::wgt, 0x7F, GraveRefusal::none},
    {"wgtGravestone", TeamFileFormat::wgt, 0x00, GraveRefusal::none},
    {"wwpFirstGravestone", TeamFileFormat::wwp, 0x00, GraveRefusal::defaultGrave},
    {"wwpSixthGravestone", TeamFileFormat::wwp, 0x05, GraveRefusal::defaultGrave},
    {"wwpFirstOtherGrave", TeamFileFormat::wwp, 0x06, GraveRefusal::none},
    {"wwpByteOfAPicture", TeamFileFormat::wwp, 0x80, GraveRefusal::none},
    {"otherGravestone", TeamFileFormat::other, 0x00, GraveRefusal::none},
    {"otherByteOfAPicture", TeamFileFormat::other, 0x80, GraveRefusal::none},
};

class PresentGraves : public ::testing::TestWithParam<GraveCase> {};

TEST_P(PresentGraves, AreJudgedByTheFilesFormat) {
    const GraveCase& c = GetParam();
    auto image = std::make_unique<FileImage>();
    (*image)[320] = c.grave;
    const TeamFileLayout layout{c.format, std::nullopt};
    EXPECT_EQ(graveRefusal(layout, *image, 321, 320), c.expected);
    // Past the file's end there is no grave yet, whatever the image holds there.
    EXPECT_EQ(graveRefusal(layout, *image, 320, 320), GraveRefusal::none);
}

INSTANTIATE_TEST_SUITE_P(Graves, PresentGraves, ::testing::ValuesIn(graveCases), RowName());

TEST(PresentGraves, PastTheImageThereIsNoGrave) {
    const auto image = std::make_unique<FileImage>();
    const TeamFileLayout layout{TeamFileFormat::wwp, std::nullopt};
    EXPECT_EQ(graveRefusal(layout, *image, 200000, 100001), GraveRefusal::none);
}

// The search of a run in a W:A file that walks: only record starts are teams.
struct RecordSearchCase {
    const char* name;
    std::vector<GameTeam> teams;
    std::u16string team;
    std::u16string worm;
    std::optional<std::size_t> foundTeam; // else the outcome below
    std::int32_t notFound = TeamNotFound;
};

const RecordSearchCase recordSearchCases[] = {
    {"recordAfterAPicture", teams, u"Bravo", u"Alpha", 3},
    {"recordWithAPicture", teams, u"Sheep Lovers", u"Baabara", 1},
    // 4-UP's "Worm 1" and "Worm 2" stand 17 bytes apart, as a team and its first worm would.
    {"keysInsideAWormListAreNoTeam",
     {teams[0], teams[2], {"Worm Warriors", {"Worm Kid", "Worm Pup"}, 0x12}},
     u"Worm Warriors",
     u"Worm Kid",
     2},
    // An old name left after the NUL, and an old worm 17 bytes on, make no team either.
    {"oldNamesAfterTheNulAreNoTeam",
     {{"Reds\0Bravo"s, {"Al\0\0\0Alpha"s}, 0x07}, {"Bravo", {"Alpha"}, 0x08}},
     u"Bravo",
     u"Alpha",
     1},
    {"laterRecordHoldsTheWorm",
     {{"Bravo", {"Gamma"}, 0x07}, {"Bravo", {"Alpha"}, 0x08}},
     u"Bravo",
     u"Alpha",
     1},
    {"firstOfTwoFullMatchesWins",
     {{"Bravo", {"Alpha"}, 0x07}, {"Bravo", {"Alpha"}, 0x08}},
     u"Bravo",
     u"Alpha",
     0},
    {"teamKeyOnlyInAWormList",
     {{"Delta", {"Bravo", "Echo", "Alpha"}, 0x07}},
     u"Bravo",
     u"Alpha",
     std::nullopt,
     TeamNotFound},
    {"teamWithoutTheWorm", teams, u"Bravo", u"Gamma", std::nullopt, WormNotFound},
    {"onlyTheFirstWormCounts", teams, u"Bravo", u"Beta\0"s, std::nullopt, WormNotFound},
    {"caseMatters", teams, u"bravo", u"Alpha", std::nullopt, TeamNotFound},
    {"noTeams", {}, u"Bravo", u"Alpha", std::nullopt, TeamNotFound},
};

class RecordSearch : public ::testing::TestWithParam<RecordSearchCase> {};

TEST_P(RecordSearch, FindsTheFirstRecordWhoseNamesMatch) {
    const RecordSearchCase& c = GetParam();
    const Bytes file = wgtTeamFile(c.teams);
    const auto image = imageOf(file);
    const TeamFileLayout layout = readTeamFileLayout(*image, file.size());
    ASSERT_TRUE(layout.recordStarts.has_value());
    const std::int32_t expected =
        c.foundTeam ? static_cast<std::int32_t>(wgtRecordAt(c.teams, *c.foundTeam)) + 221
                    : c.notFound;
    EXPECT_EQ(
        searchTeamFile(*image, layout, static_cast<std::int32_t>(file.size()) - 1, c.team, c.worm),
        expected);
}

INSTANTIATE_TEST_SUITE_P(Searches, RecordSearch, ::testing::ValuesIn(recordSearchCases), RowName());

TEST(RecordSearch, AFileThatDoesNotWalkIsScannedByteByByte) {
    // The same worm list trap with a team count that does not fit: the scan of every byte
    // finds the keys inside 4-UP's worm list, as it finds them in any other file.
    const std::vector<GameTeam> trap = {teams[2], {"Worm Warriors", {"Worm Kid"}, 0x12}};
    const Bytes file = withByte(wgtTeamFile(trap), 5, 3);
    const auto image = imageOf(file);
    const TeamFileLayout layout = readTeamFileLayout(*image, file.size());
    EXPECT_EQ(searchTeamFile(*image, layout, static_cast<std::int32_t>(file.size()) - 1,
                             u"Worm Warriors", u"Worm Kid"),
              11 + 17 + 221);
}

TEST(RecordSearch, RecordStartsThatLeaveTheImageAreAnOutOfRangeError) {
    const auto image = std::make_unique<FileImage>();
    const std::vector<std::int32_t> starts = {100, fileImageLastIndex - 20};
    EXPECT_THROW(findTeamRecordAt(*image, starts, u"Bravo", u"Alpha"), SearchOutOfRange);
    EXPECT_EQ(findTeamRecordAt(*image, std::vector<std::int32_t>{fileImageLastIndex - 21}, u"Bravo",
                               u"Alpha"),
              TeamNotFound);
}

} // namespace
} // namespace tombwright::testing
