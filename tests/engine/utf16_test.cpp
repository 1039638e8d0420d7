// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/utf16.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <string>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// Checks the conversions between UTF-16 and UTF-8 in both directions, first with well-formed text
// and then with broken input. Broken input is expected to turn into U+FFFD in either direction, so
// it yields a text and not an error. Because that loses the original, convertsBothWays is tested
// as well: it tells whether a text survives the trip to UTF-8 and back.
TEST(Utf16, RoundTripsEveryKindOfCharacter) {
    const std::u16string text = u"Wg.wwp \u00e9\u20ac\u0100 \U0001F480";
    EXPECT_EQ(toUtf8(text), "Wg.wwp \xC3\xA9\xE2\x82\xAC\xC4\x80 \xF0\x9F\x92\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

struct ToUtf8Case {
    const char* name;
    std::u16string text;
    std::string utf8;
};

class UnpairedSurrogates : public ::testing::TestWithParam<ToUtf8Case> {};

TEST_P(UnpairedSurrogates, BecomeReplacementCharacters) {
    EXPECT_EQ(toUtf8(GetParam().text), GetParam().utf8);
}

// In "twoHighs" the first 0xD800 is followed by another high surrogate, so it is replaced alone.
// The second pairs with 0xDC00 to make U+10000, which is F0 90 80 80. The literal before "b" is
// split because a hex escape would otherwise take the b as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnpairedSurrogates,
    ::testing::Values(ToUtf8Case{"highBetweenLetters", std::u16string{u'a', 0xD800, u'b'},
                                 std::string("a\xEF\xBF\xBD"
                                             "b")},
                      ToUtf8Case{"lowAlone", std::u16string{0xDC00}, std::string("\xEF\xBF\xBD")},
                      ToUtf8Case{"twoHighs", std::u16string{0xD800, 0xD800, 0xDC00},
                                 std::string("\xEF\xBF\xBD\xF0\x90\x80\x80")}),
    RowName());

// A text that comes back from UTF-8 changed would, as a path, name another file.
struct BothWaysCase {
    const char* name;
    std::u16string text;
    bool unchanged;
};

class BothWays : public ::testing::TestWithParam<BothWaysCase> {};

TEST_P(BothWays, OnlyTextsWithoutUnpairedSurrogatesComeBackUnchanged) {
    EXPECT_EQ(convertsBothWays(GetParam().text), GetParam().unchanged);
}

// U+FFFD typed as itself comes back unchanged, so finding that character in the result is not
// enough to call a text broken. A low surrogate before a high one does not make a pair, so both
// are lost.
INSTANTIATE_TEST_SUITE_P(
    Texts, BothWays,
    ::testing::Values(BothWaysCase{"empty", std::u16string(), true},
                      BothWaysCase{"lettersAndAccents", std::u16string(u"Wg \u00e9\u20ac.wwp"),
                                   true},
                      BothWaysCase{"pairedSurrogates", std::u16string(u"\U0001F480.wwp"), true},
                      BothWaysCase{"replacementCharacterItself", std::u16string(u"\uFFFD"), true},
                      BothWaysCase{"highAlone", std::u16string{u'a', 0xD800, u'b'}, false},
                      BothWaysCase{"lowAlone", std::u16string{0xDC00}, false},
                      BothWaysCase{"pairInTheWrongOrder", std::u16string{0xDC00, 0xD800}, false},
                      BothWaysCase{"highAtTheEnd", std::u16string{u'a', 0xDBFF}, false}),
    RowName());

// Each byte that starts no valid sequence stands for one replacement character.
struct FromUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string text;
};

class BrokenUtf8 : public ::testing::TestWithParam<FromUtf8Case> {};

TEST_P(BrokenUtf8, BecomesReplacementCharacters) {
    EXPECT_EQ(fromUtf8(GetParam().utf8), GetParam().text);
}

// In "overlong", C0 can begin no valid sequence and AF is a continuation byte with nothing before
// it, which makes two replacements. ED A0 80 would encode the surrogate 0xD800, which UTF-8
// forbids, so it makes three. The A after F5 80 80 must survive, showing that a bad lead byte does
// not swallow what follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenUtf8,
    ::testing::Values(
        FromUtf8Case{"ffBetweenLetters",
                     std::string("a\xFF"
                                 "b"),
                     std::u16string(u"a\uFFFDb")},
        FromUtf8Case{"cutShort", std::string("\xC3"), std::u16string(u"\uFFFD")},
        FromUtf8Case{"overlong", std::string("\xC0\xAF"), std::u16string(u"\uFFFD\uFFFD")},
        FromUtf8Case{"encodedSurrogate", std::string("\xED\xA0\x80"),
                     std::u16string(u"\uFFFD\uFFFD\uFFFD")},
        FromUtf8Case{"leadF5",
                     std::string("\xF5\x80\x80"
                                 "A"),
                     std::u16string(u"\uFFFD\uFFFD\uFFFDA")},
        FromUtf8Case{"leadF8", std::string("\xF8\x88\x80"), std::u16string(u"\uFFFD\uFFFD\uFFFD")},
        FromUtf8Case{"leadFF",
                     std::string("\xFF\x80"
                                 "A"),
                     std::u16string(u"\uFFFD\uFFFDA")}),
    RowName());

} // namespace
} // namespace tombwright::testing
