// SPDX-License-Identifier: GPL-3.0-or-later
#include "graves/grave_list.h"
#include "tests/graves/grave_texts.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <string>

// That codes equal their indices, that texts lead with their code, fit the list and read
// apart, the header's static_asserts hold at compile time; here the checks themselves are
// held to small tables that break them, and the telling texts are read letter for letter.
namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// Narrows each UTF-16 unit to one char, which is right for ASCII alone. It only feeds the failure
// message, so an odd character there cannot change a result.
std::string printable(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// The index is written in hexadecimal so that it can be read against the text's first two
// characters: 0x3B goes with "3B - Sheep".
struct TellingEntry {
    const char* name;
    std::size_t index;
    std::u16string_view text;
};

class TellingEntries : public ::testing::TestWithParam<TellingEntry> {};

TEST_P(TellingEntries, ReadLetterForLetter) {
    const GraveEntry& entry = graveList.at(GetParam().index);
    EXPECT_EQ(entry.displayText, GetParam().text) << printable(entry.displayText);
}

INSTANTIATE_TEST_SUITE_P(
    GraveList, TellingEntries,
    ::testing::Values(
        TellingEntry{"first", 0x00, firstGraveText},
        TellingEntry{"lastGravestone", 0x05, u"05 - Gravestone 6"},
        TellingEntry{"hexadecimalPrefix", 0x0A, u"0A - Down Arrow (Purple)"},
        TellingEntry{"firstXMark", 0x18, u"18 - \"X\" Mark (Red)"},
        TellingEntry{"lastXMark", 0x1D, u"1D - \"X\" Mark (Cyan)"},
        TellingEntry{"twoBrackets", 0x20, u"20 - Mine (Red) (On)"},
        TellingEntry{"clustlet", 0x34, u"34 - Clustlet"},
        TellingEntry{"tamborine", 0x37, u"37 - Tamborine"},
        TellingEntry{"shortestSheep", 0x3B, u"3B - Sheep"},
        TellingEntry{"shortestDrill", 0x40, u"40 - Drill"},
        TellingEntry{"lowerCaseInTheName", 0x5C, u"5C - UXB (Time Bomb from Missions)"},
        TellingEntry{"longest", 0x67, u"67 - Fallout Jolly Roger (Sudden Death Background)"},
        TellingEntry{"readyToBurst", 0x6E, u"6E - Oil Drum 4 (Ready to Burst)"},
        TellingEntry{"smallestPetrolFlame", 0x7A, u"7A - Petrol Flame 6 (Smallest)"},
        TellingEntry{"last", 0x7F, lastGraveText}),
    RowName());

// Code and text are given separately so that a row can pair them wrongly, as "anotherCode" does
// with 0x0B and "0A".
struct LeadCase {
    const char* name;
    GraveEntry entry;
    bool leads;
};

class TextLeadsWithItsCode : public ::testing::TestWithParam<LeadCase> {};

TEST_P(TextLeadsWithItsCode, OnlyInTwoUpperCaseHexadecimalDigitsAndASpacedHyphen) {
    EXPECT_EQ(textLeadsWithItsCode(GetParam().entry), GetParam().leads);
}

// Code 0x0A must give "0A - ", so "10", its decimal form, fails. Code -1 has FF as its low byte
// and would pass a check that formatted only that byte. "7F -" is one character short of the
// five-character lead, so a check must cope with text shorter than what it looks for.
INSTANTIATE_TEST_SUITE_P(
    Checks, TextLeadsWithItsCode,
    ::testing::Values(LeadCase{"hexadecimal", {0x0A, u"0A - Down Arrow (Purple)"}, true},
                      LeadCase{"zero", {0x00, u"00 - Gravestone 1"}, true},
                      LeadCase{"decimal", {0x0A, u"10 - Down Arrow (Purple)"}, false},
                      LeadCase{"lowerCaseDigit", {0x0A, u"0a - Down Arrow (Purple)"}, false},
                      LeadCase{"oneDigit", {0x0A, u"A - Down Arrow (Purple)"}, false},
                      LeadCase{"noSpaces", {0x0A, u"0A-Down Arrow (Purple)"}, false},
                      LeadCase{"anotherCode", {0x0B, u"0A - Down Arrow (Purple)"}, false},
                      LeadCase{"negativeCode", {-1, u"FF - Flame"}, false},
                      LeadCase{"prefixOnly", {0x7F, u"7F -"}, false}),
    RowName());

// What deleting, doubling or swapping a row makes of a table.
constexpr std::array<GraveEntry, 3> inOrder{
    {{0, u"00 - Gravestone 1"}, {1, u"01 - Gravestone 2"}, {2, u"02 - Gravestone 3"}}};
// Index 1 now holds code 2. This table is also shorter than the others, so the checks have to take
// tables of differing length.
constexpr std::array<GraveEntry, 2> rowDeleted{
    {{0, u"00 - Gravestone 1"}, {2, u"02 - Gravestone 3"}}};
// Index 2 holds code 1 again, which breaks both rules at once: the code is not its index, and the
// text occurs twice.
constexpr std::array<GraveEntry, 3> rowDoubled{
    {{0, u"00 - Gravestone 1"}, {1, u"01 - Gravestone 2"}, {1, u"01 - Gravestone 2"}}};
// Indices 1 and 2 hold codes 2 and 1. Every text is still distinct, so only the comparison of
// codes with indices can catch this one.
constexpr std::array<GraveEntry, 3> rowsSwapped{
    {{0, u"00 - Gravestone 1"}, {2, u"02 - Gravestone 3"}, {1, u"01 - Gravestone 2"}}};

TEST(GraveTableChecks, CatchARowDeletedDoubledOrOutOfPlace) {
    EXPECT_TRUE(codesAreIndices(inOrder));
    EXPECT_FALSE(codesAreIndices(rowDeleted));
    EXPECT_FALSE(codesAreIndices(rowDoubled));
    EXPECT_FALSE(codesAreIndices(rowsSwapped));
    // The distinctness check is tried on the table in order and on the doubled one; deleting or
    // swapping rows leaves the texts distinct and would tell nothing about it.
    EXPECT_TRUE(textsAreDistinct(inOrder));
    EXPECT_FALSE(textsAreDistinct(rowDoubled));
}

struct FitCase {
    const char* name;
    std::u16string_view text;
    bool fits;
};

class TextFitsTheList : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitsTheList, OnlyTenToFiftyPrintableAsciiCharacters) {
    // The code stays 0x3B even for the row whose text starts with "67", and that row must still
    // fit: agreement of code and text is left to textLeadsWithItsCode.
    EXPECT_EQ(textFitsTheList({0x3B, GetParam().text}), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, TextFitsTheList,
    ::testing::Values(
        FitCase{"shortest", u"3B - Sheep", true},
        FitCase{"longest", u"67 - Fallout Jolly Roger (Sudden Death Background)", true},
        FitCase{"tooShort", u"3B - Shee", false},
        FitCase{"tooLong", u"67 - Fallout Jolly Roger (Sudden Death Background)!", false},
        FitCase{"nonAscii", u"3B - Sh\u00e9ep", false},
        FitCase{"controlCharacter", u"3B - Sheep\t", false}),
    RowName());

} // namespace
} // namespace tombwright::testing
