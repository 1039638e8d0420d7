// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ascii.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// Checks ASCII case folding on char16_t, wchar_t and char units, and the comparison built to
// ignore ASCII case. Each table row gives one unit with its expected lower and upper forms, and
// the parameterized test folds it both ways in the two wider types. The byte and equality tests
// keep their inputs inline, and no state passes between tests.
struct FoldCase {
    const char* name;
    char16_t unit;
    // For a unit that is no ASCII letter, both expected forms repeat the unit.
    char16_t lower;
    char16_t upper;
};

class AsciiCase : public ::testing::TestWithParam<FoldCase> {};

TEST_P(AsciiCase, FoldsOnlyTheAsciiLetters) {
    const FoldCase& row = GetParam();
    EXPECT_EQ(asciiLower(row.unit), row.lower);
    EXPECT_EQ(asciiUpper(row.unit), row.upper);
    EXPECT_EQ(asciiLower(static_cast<wchar_t>(row.unit)), static_cast<wchar_t>(row.lower));
    EXPECT_EQ(asciiUpper(static_cast<wchar_t>(row.unit)), static_cast<wchar_t>(row.upper));
}

// Each end of both letter ranges, the units just outside them, and letters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(
    Units, AsciiCase,
    ::testing::Values(FoldCase{"capitalA", u'A', u'a', u'A'},
                      FoldCase{"capitalZ", u'Z', u'z', u'Z'}, FoldCase{"smallA", u'a', u'a', u'A'},
                      FoldCase{"smallZ", u'z', u'z', u'Z'}, FoldCase{"atSign", u'@', u'@', u'@'},
                      FoldCase{"openBracket", u'[', u'[', u'['},
                      FoldCase{"graveAccent", u'`', u'`', u'`'},
                      FoldCase{"openBrace", u'{', u'{', u'{'}, FoldCase{"digit", u'7', u'7', u'7'},
                      FoldCase{"capitalEAcute", u'\u00C9', u'\u00C9', u'\u00C9'},
                      FoldCase{"smallEAcute", u'\u00E9', u'\u00E9', u'\u00E9'},
                      FoldCase{"capitalLWithStroke", u'\u0141', u'\u0141', u'\u0141'}),
    RowName());

// UTF-8 bytes above 0x7F are negative chars: none of them is a letter to fold.
TEST(AsciiCaseOfBytes, LeavesUtf8BytesAlone) {
    // 0xE1 and 0xFA are 'a' and 'z' with the top bit set, so a fold that masked that bit off would
    // change them.
    for (const char byte : {'\xC3', '\x89', '\xA9', '\xE1', '\xFA'}) {
        EXPECT_EQ(asciiLower(byte), byte);
        EXPECT_EQ(asciiUpper(byte), byte);
    }
    // Without these two, a char overload that returned its argument unchanged would pass.
    EXPECT_EQ(asciiLower('Q'), 'q');
    EXPECT_EQ(asciiUpper('q'), 'Q');
}

TEST(AsciiCaseEquality, IgnoresOnlyAsciiCase) {
    EXPECT_TRUE(equalWithoutAsciiCase(u'W', u'w'));
    EXPECT_TRUE(equalWithoutAsciiCase('p', 'P'));
    EXPECT_FALSE(equalWithoutAsciiCase(u'\u00C9', u'\u00E9'));
    // 0x40 and 0x60 differ only in bit 0x20, just as 'A' and 'a' do, so ignoring that bit without
    // a letter check would fail here.
    EXPECT_FALSE(equalWithoutAsciiCase('@', '`'));
}

} // namespace
} // namespace tombwright::testing
