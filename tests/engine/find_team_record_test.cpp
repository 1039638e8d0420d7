// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file_layout.h"
#include "engine/team_record_search.h"
#include "tests/engine/game_team_files.h"
#include "tests/support/row_name.h"

#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tombwright {
namespace {

using tombwright::testing::PrintTo;
using tombwright::testing::RowName;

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
    {"empty file examines nothing", {{0, u"Bravo............Alpha"}}, -1, u"Bravo", u"Alpha",
     TeamNotFound},
    {"worm key without team key", {{40, u"Alpha"}}, 999, u"Bravo", u"Alpha", TeamNotFound},
    {"team key without worm key", {{40, u"Bravo"}}, 999, u"Bravo", u"Alpha", WormNotFound},
    {"record at offset 0", {{0, u"Bravo"}, {17, u"Alpha"}}, 999, u"Bravo", u"Alpha", 221},
    {"worm key one byte off is no match", {{0, u"Bravo"}, {18, u"Alpha"}}, 999, u"Bravo", u"Alpha",
     WormNotFound},
    {"second team place holds the worm",
     {{10, u"Bravo"}, {300, u"Bravo"}, {317, u"Alpha"}}, 999, u"Bravo", u"Alpha", 300 + 221},
    {"first full match wins",
     {{50, u"Bravo"}, {67, u"Alpha"}, {500, u"Bravo"}, {517, u"Alpha"}}, 999, u"Bravo", u"Alpha",
     50 + 221},
    {"worm not found survives later partial team matches",
     {{10, u"Bravo"}, {200, u"Brav"}, {400, u"B"}}, 999, u"Bravo", u"Alpha", WormNotFound},
    {"case matters", {{0, u"bravo"}, {17, u"Alpha"}}, 999, u"Bravo", u"Alpha", TeamNotFound},
    {"case matters for the worm", {{0, u"Bravo"}, {17, u"ALPHA"}}, 999, u"Bravo", u"Alpha",
     WormNotFound},
    {"only five characters of each name count", {{0, u"BravoXYZ"}, {17, u"Alpha123"}}, 999,
     u"Bravo Company", u"Alphabet", 221},
    {"scan steps one byte at a time", {{7, u"AAAAAB"}, {25, u"Alpha"}}, 999, u"AAAAB", u"Alpha",
     8 + 221},
    {"team key must not start past the last index", {{100, u"Bravo"}, {117, u"Alpha"}}, 99,
     u"Bravo", u"Alpha", TeamNotFound},
    {"team key may start at the last index and read past it",
     {{100, u"Bravo"}, {117, u"Alpha"}}, 100, u"Bravo", u"Alpha", 321},
    {"worm place past the file's end reads zeros", {{95, u"Bravo"}}, 99, u"Bravo", u"Alpha",
     WormNotFound},
    {"worm key of zero bytes matches past the end", {{95, u"Bravo"}}, 99, u"Bravo",
     units({0x0100, 0x0200, 0x0300, 0x1000, 0xFF00}), 95 + 221},
    {"key bytes are the low bytes of code units", {{0, units({0xE9, 0xAC, 0x00, 0x41, 0x42})},
                                                   {17, u"Alpha"}},
     999, units({0x00E9, 0x20AC, 0x0100, 0x0041, 0x0042}), u"Alpha", 221},
    {"high bytes of code units are ignored", {{0, u"Bravo"}, {17, u"Alpha"}}, 999,
     units({0x4142, 0x7272, 0x6161, 0x7676, 0x6F6F}), u"Alpha", 221},
    {"record ending on the image's last byte", {{99979, u"Bravo"}, {99996, u"Alpha"}}, 100000,
     u"Bravo", u"Alpha", 99979 + 221},
    {"team bytes 2 and 3 beyond the image", {{100000, u"B"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"team bytes 2 and 3 beyond the image although byte 2 differs", {{99999, u"BX"}}, 100000,
     u"Bravo", u"Alpha", outOfRange},
    {"team bytes 4 and 5 beyond the image", {{99997, u"Bra"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"worm bytes 1 and 2 beyond the image", {{99983, u"Bravo"}}, 100000, u"Bravo", u"Alpha", outOfRange},
    {"worm bytes 1 and 2 beyond the image at their lowest candidate", {{99983, u"Bravo"}}, 99983, u"Bravo", u"Alpha", outOfRange},
    {"worm bytes 3 and 4 beyond the image", {{99981, u"Bravo"}, {99998, u"Al"}}, 100000, u"Bravo", u"Alpha",
     outOfRange},
    {"worm byte 5 beyond the image", {{99980, u"Bravo"}, {99997, u"Alph"}}, 100000, u"Bravo", u"Alpha",
     outOfRange},
    {"earlier full match ends the scan before the edge",
     {{10, u"Bravo"}, {27, u"Alpha"}, {100000, u"B"}}, 100000, u"Bravo", u"Alpha", 231},
    {"a file of 99980 bytes never leaves the image", {{99979, u"Bravo"}}, 99979, u"Bravo",
     u"Alpha", WormNotFound},
};
// clang-format on

// "team bytes 2 and 3" as "teamBytes2And3", a row name that gtest_filter can pick.
std::string rowName(std::string_view words) {
    std::string name;
    bool upper = false;
    for (const char c : words) {
        if (c == ' ' || c == '\'') {
            upper = true;
            continue;
        }
        name += upper && !name.empty() ? static_cast<char>(std::toupper(c)) : c;
        upper = false;
    }
    return name;
}

class FindTeamRecordRows : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindTeamRecordRows, FindsTheFirstRecordOrSaysWhichNameIsMissing) {
    const SearchCase& c = GetParam();
    const auto image = imageOf(c.image);
    if (c.expected == outOfRange) {
        EXPECT_THROW(findTeamRecord(*image, c.lastIndex, c.team, c.worm), SearchOutOfRange);
    } else {
        EXPECT_EQ(findTeamRecord(*image, c.lastIndex, c.team, c.worm), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Search, FindTeamRecordRows, ::testing::ValuesIn(searchCases),
                         [](const auto& row) { return rowName(row.param.name); });

TEST(FindTeamRecord, OutOfRangeIsAStandardOutOfRangeError) {
    const auto image = imageOf({{100000, u"B"}});
    EXPECT_THROW(findTeamRecord(*image, 100000, u"Bravo", u"Alpha"), std::out_of_range);
}

TEST(FindTeamRecord, FileOfAWholeImageWhoseLastByteStartsTheTeamKey) {
    auto image = std::make_unique<FileImage>();
    image->fill('.');
    image->back() = 'B';
    EXPECT_THROW(findTeamRecord(*image, fileImageLastIndex, u"Bravo", u"Alpha"), SearchOutOfRange);
}

// For each candidate near the end, the whole key is placed as far as the image allows; the
// first comparison that reaches past index 100000 must fail, never a later or an earlier one.
class EdgeCandidates : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(EdgeCandidates, FailOnceTheirTeamKeyMatches) {
    const std::int32_t p = GetParam();
    auto image = std::make_unique<FileImage>();
    const std::u16string team = u"Bravo", worm = u"Alpha";
    for (std::int32_t i = 0; i < 5 && p + i <= fileImageLastIndex; ++i)
        (*image)[static_cast<std::size_t>(p + i)] =
            static_cast<std::uint8_t>(team[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 0; i < 5 && p + 17 + i <= fileImageLastIndex; ++i)
        (*image)[static_cast<std::size_t>(p + 17 + i)] =
            static_cast<std::uint8_t>(worm[static_cast<std::size_t>(i)]);
    if (p <= 99979)
        EXPECT_EQ(findTeamRecord(*image, fileImageLastIndex, team, worm), p + 221);
    else
        EXPECT_THROW(findTeamRecord(*image, fileImageLastIndex, team, worm), SearchOutOfRange);
}

INSTANTIATE_TEST_SUITE_P(Candidates, EdgeCandidates,
                         ::testing::Range(99975, fileImageLastIndex + 1),
                         [](const auto& row) { return "at" + std::to_string(row.param); });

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

void PrintTo(const NearMissCase& row, std::ostream* out) {
    *out << row.name;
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
        const std::vector<testing::GameTeam> teams = {
            {"Delta", {"Echo"}, 0x06},
            {std::string(team.begin(), team.end()), {std::string(worm.begin(), worm.end())}, 0x07},
        };
        const testing::Bytes file = testing::wgtTeamFile(teams);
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

INSTANTIATE_TEST_SUITE_P(Letters, NearMisses, ::testing::ValuesIn(nearMissCases()),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace tombwright
