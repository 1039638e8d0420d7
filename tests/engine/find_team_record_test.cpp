// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file_layout.h"
#include "engine/team_record_search.h"
#include "tests/support/row_name.h"
#include "tests/support/team_files.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

struct Placement {
    std::int32_t at;
    std::u16string bytes; // the low byte of each code unit goes into the image
};

constexpr std::int32_t outOfRange = -1;

struct SearchCase {
    const char* name;
    std::vector<Placement> image;
    std::int32_t lastIndex;
    std::u16string team;
    std::u16string worm;
    std::int32_t expected; // or outOfRange
};

std::unique_ptr<FileImage> imageOf(const std::vector<Placement>& placements) {
    auto image = std::make_unique<FileImage>();
    for (const auto& [at, bytes] : placements)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image->at(static_cast<std::size_t>(at) + i) =
                static_cast<std::uint8_t>(bytes[i] & 0xFF);
    return image;
}

std::u16string units(std::initializer_list<char16_t> codeUnits) {
    return std::u16string(codeUnits);
}

// One row a case; clang-format would spread each row over six lines.
// clang-format off
const std::vector<SearchCase> searchCases = {
    {"emptyFileExaminesNothing", {{0, u"Bravo............Alpha"}}, -1, u"Bravo", u"Alpha",
     TeamNotFound},
    {"wormKeyWithoutTeamKey", {{40, u"Alpha"}}, 999, u"Bravo", u"Alpha", TeamNotFound},
    {"teamKeyWithoutWormKey", {{40, u"Bravo"}}, 999, u"Bravo", u"Alpha", WormNotFound},
    {"recordAtOffset0", {{0, u"Bravo"}, {17, u"Alpha"}}, 999, u"Bravo", u"Alpha", 221},
    {"wormKeyOneByteOffIsNoMatch", {{0, u"Bravo"}, {18, u"Alpha"}}, 999, u"Bravo", u"Alpha",
     WormNotFound},
    {"secondTeamPlaceHoldsTheWorm",
     {{10, u"Bravo"}, {300, u"Bravo"}, {317, u"Alpha"}}, 999, u"Bravo", u"Alpha", 300 + 221},
    {"firstFullMatchWins",
     {{50, u"Bravo"}, {67, u"Alpha"}, {500, u"Bravo"}, {517, u"Alpha"}}, 999, u"Bravo", u"Alpha",
     50 + 221},
    {"wormNotFoundSurvivesLaterPartialTeamMatches",
     {{10, u"Bravo"}, {200, u"Brav"}, {400, u"B"}}, 999, u"Bravo", u"Alpha", WormNotFound},
    {"caseMatters", {{0, u"bravo"}, {17, u"Alpha"}}, 999, u"Bravo", u"Alpha", TeamNotFound},
    {"caseMattersForTheWorm", {{0, u"Bravo"}, {17, u"ALPHA"}}, 999, u"Bravo", u"Alpha",
     WormNotFound},
    {"onlyFiveCharactersOfEachNameCount", {{0, u"BravoXYZ"}, {17, u"Alpha123"}}, 999,
     u"Bravo Company", u"Alphabet", 221},
    {"scanStepsOneByteAtATime", {{7, u"AAAAAB"}, {25, u"Alpha"}}, 999, u"AAAAB", u"Alpha",
     8 + 221},
    {"teamKeyMustNotStartPastTheLastIndex", {{100, u"Bravo"}, {117, u"Alpha"}}, 99,
     u"Bravo", u"Alpha", TeamNotFound},
    {"teamKeyMayStartAtTheLastIndexAndReadPastIt",
     {{100, u"Bravo"}, {117, u"Alpha"}}, 100, u"Bravo", u"Alpha", 321},
    {"wormPlacePastTheFileSEndReadsZeros", {{95, u"Bravo"}}, 99, u"Bravo", u"Alpha",
     WormNotFound},
    {"wormKeyOfZeroBytesMatchesPastTheEnd", {{95, u"Bravo"}}, 99, u"Bravo",
     units({0x0100, 0x0200, 0x0300, 0x1000, 0xFF00}), 95 + 221},
    {"keyBytesAreTheLowBytesOfCodeUnits", {{0, units({0xE9, 0xAC, 0x00, 0x41, 0x42})},
                                                   {17, u"Alpha"}},
     999, units({0x00E9, 0x20AC, 0x0100, 0x0041, 0x0042}), u"Alpha", 221},
    {"highBytesOfCodeUnitsAreIgnored", {{0, u"Bravo"}, {17, u"Alpha"}}, 999,
     units({0x4142, 0x7272, 0x6161, 0x7676, 0x6F6F}), u"Alpha", 221},
    {"recordEndingOnTheImageSLastByte", {{99979, u"Bravo"}, {99996, u"Alpha"}}, 100000,
     u"Bravo", u"Alpha", 99979 + 221},
    {"teamBytes2And3BeyondTheImage", {{100000, u"B"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"teamBytes2And3BeyondTheImageAlthoughByte2Differs", {{99999, u"BX"}}, 100000,
     u"Bravo", u"Alpha", outOfRange},
    {"teamBytes4And5BeyondTheImage", {{99997, u"Bra"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"wormBytes1And2BeyondTheImage", {{99983, u"Bravo"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"wormBytes1And2BeyondTheImageAtTheirLowestCandidate", {{99983, u"Bravo"}}, 99983, u"Bravo", u"Alpha", outOfRange},
    {"wormBytes3And4BeyondTheImage", {{99981, u"Bravo"}, {99998, u"Al"}}, 100000, u"Bravo", u"Alpha",
     outOfRange},
    {"wormByte5BeyondTheImage", {{99980, u"Bravo"}, {99997, u"Alph"}}, 100000, u"Bravo", u"Alpha",
     outOfRange},
    {"earlierFullMatchEndsTheScanBeforeTheEdge",
     {{10, u"Bravo"}, {27, u"Alpha"}, {100000, u"B"}}, 100000, u"Bravo", u"Alpha", 231},
    {"aFileOf99980BytesNeverLeavesTheImage", {{99979, u"Bravo"}}, 99979, u"Bravo",
     u"Alpha", WormNotFound},
};
// clang-format on

class FindTeamRecordRows : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindTeamRecordRows, FindsTheFirstRecordOrSaysWhichNameIsMissing) {
    const SearchCase& c = GetParam();
    const auto image = imageOf(c.image);
    if (c.expected != outOfRange) {
        EXPECT_EQ(findTeamRecord(*image, c.lastIndex, c.team, c.worm), c.expected);
        return;
    }
    // What the run reports as the reason its search failed.
    try {
        findTeamRecord(*image, c.lastIndex, c.team, c.worm);
        ADD_FAILURE() << "the search did not fail";
    } catch (const SearchOutOfRange& failure) {
        EXPECT_STREQ(failure.what(), "team record search read past the file image");
    }
}

INSTANTIATE_TEST_SUITE_P(Search, FindTeamRecordRows, ::testing::ValuesIn(searchCases), RowName());

TEST(FindTeamRecord, FileOfAWholeImageWhoseLastByteStartsTheTeamKey) {
    auto image = std::make_unique<FileImage>();
    image->fill('.');
    image->back() = 'B';
    EXPECT_THROW(findTeamRecord(*image, fileImageLastIndex, u"Bravo", u"Alpha"), SearchOutOfRange);
}

// For each candidate near the end, the whole key is placed as far as the image allows; the
// first comparison that reaches past index 100000 must fail, never a later or an earlier one.
struct EdgeCase {
    std::string name;
    std::int32_t candidate;
    std::optional<std::int32_t> found; // none: the search reads past the image
};

// 99979 is the last candidate whose whole record, worm key and all, lies in the image.
std::vector<EdgeCase> edgeCases() {
    std::vector<EdgeCase> cases;
    for (std::int32_t p = 99975; p <= fileImageLastIndex; ++p)
        cases.push_back(
            {"at" + std::to_string(p), p, p <= 99979 ? std::optional(p + 221) : std::nullopt});
    return cases;
}

class EdgeCandidates : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeCandidates, FailOnceTheirTeamKeyMatches) {
    const std::int32_t p = GetParam().candidate;
    auto image = std::make_unique<FileImage>();
    const std::u16string team = u"Bravo", worm = u"Alpha";
    for (std::int32_t i = 0; i < 5 && p + i <= fileImageLastIndex; ++i)
        (*image)[static_cast<std::size_t>(p + i)] =
            static_cast<std::uint8_t>(team[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 0; i < 5 && p + 17 + i <= fileImageLastIndex; ++i)
        (*image)[static_cast<std::size_t>(p + 17 + i)] =
            static_cast<std::uint8_t>(worm[static_cast<std::size_t>(i)]);
    if (GetParam().found)
        EXPECT_EQ(findTeamRecord(*image, fileImageLastIndex, team, worm), *GetParam().found);
    else
        EXPECT_THROW(findTeamRecord(*image, fileImageLastIndex, team, worm), SearchOutOfRange);
}

INSTANTIATE_TEST_SUITE_P(Candidates, EdgeCandidates, ::testing::ValuesIn(edgeCases()), RowName());

// Near misses: the file holds a team whose keys differ from the typed ones in one letter only.
// A search that compared one letter fewer of either key would take it for the team.
enum class Place { middle, edge, recordStart };

struct NearMissCase {
    std::string name;
    bool inTeamKey; // else in the worm key
    std::size_t letter;
    Place place;
};

std::vector<NearMissCase> nearMissCases() {
    const std::pair<Place, const char*> places[] = {
        // Where memchr leads the scan and the keys are compared whole.
        {Place::middle, "InTheMiddle"},
        // Against the image's end, where each step is bounds-checked on its own.
        {Place::edge, "AtTheEdge"},
        // In a W:A file whose records walk, where only record starts are searched.
        {Place::recordStart, "AtARecordStart"},
    };
    std::vector<NearMissCase> cases;
    for (const auto& [place, where] : places)
        for (const bool inTeamKey : {true, false})
            for (std::size_t letter = 0; letter < keyLength; ++letter)
                cases.push_back({std::string(inTeamKey ? "team" : "worm") + "Letter" +
                                     std::to_string(letter + 1) + where,
                                 inTeamKey, letter, place});
    return cases;
}

// The team as it stands in the file, with one letter of one key off by one.
std::pair<std::u16string, std::u16string> nearMissNames(const NearMissCase& c) {
    std::u16string team = u"Bravo", worm = u"Alpha";
    ++(c.inTeamKey ? team : worm)[c.letter];
    return {team, worm};
}

class NearMisses : public ::testing::TestWithParam<NearMissCase> {};

TEST_P(NearMisses, AreNoMatch) {
    const NearMissCase& c = GetParam();
    const auto [team, worm] = nearMissNames(c);
    const std::int32_t missing = c.inTeamKey ? TeamNotFound : WormNotFound;
    switch (c.place) {
    case Place::middle: {
        const auto image = imageOf({{50000, team}, {50017, worm}});
        EXPECT_EQ(findTeamRecord(*image, fileImageLastIndex, u"Bravo", u"Alpha"), missing);
        break;
    }
    case Place::edge: {
        // The first edge candidate: its worm key's fifth letter lies just past the image, so
        // even a perfect match there fails with the out-of-range error.
        constexpr std::int32_t p = 99980;
        const auto image = imageOf({{p, team}, {p + 17, worm.substr(0, 4)}});
        if (!c.inTeamKey && c.letter == 4)
            EXPECT_THROW(findTeamRecord(*image, fileImageLastIndex, u"Bravo", u"Alpha"),
                         SearchOutOfRange);
        else
            EXPECT_EQ(findTeamRecord(*image, fileImageLastIndex, u"Bravo", u"Alpha"), missing);
        break;
    }
    case Place::recordStart: {
        const std::vector<GameTeam> teams = {
            {"Delta", {"Echo"}, 0x06},
            {std::string(team.begin(), team.end()), {std::string(worm.begin(), worm.end())}, 0x07},
        };
        const Bytes file = wgtTeamFile(teams);
        auto image = std::make_unique<FileImage>();
        std::copy(file.begin(), file.end(), image->begin());
        const TeamFileLayout layout = readTeamFileLayout(*image, file.size());
        ASSERT_TRUE(layout.recordStarts.has_value());
        EXPECT_EQ(searchTeamFile(*image, layout, static_cast<std::int32_t>(file.size()) - 1,
                                 u"Bravo", u"Alpha"),
                  missing);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, NearMisses, ::testing::ValuesIn(nearMissCases()), RowName());

} // namespace
} // namespace tombwright::testing
