// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/utf16.h"

#include <gtest/gtest.h>

namespace tombwright {
namespace {

TEST(Utf16, RoundTripsEveryKindOfCharacter) {
    const std::u16string text = u"Wg.wwp \u00e9\u20ac\u0100 \U0001F480";
    EXPECT_EQ(toUtf8(text), "Wg.wwp \xC3\xA9\xE2\x82\xAC\xC4\x80 \xF0\x9F\x92\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

class UnpairedSurrogates
    : public ::testing::TestWithParam<std::tuple<const char*, std::u16string, std::string>> {};

TEST_P(UnpairedSurrogates, BecomeReplacementCharacters) {
    EXPECT_EQ(toUtf8(std::get<1>(GetParam())), std::get<2>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnpairedSurrogates,
    ::testing::Values(std::tuple{"highBetweenLetters", std::u16string{u'a', 0xD800, u'b'},
                                 std::string("a\xEF\xBF\xBD"
                                             "b")},
                      std::tuple{"lowAlone", std::u16string{0xDC00}, std::string("\xEF\xBF\xBD")},
                      std::tuple{"twoHighs", std::u16string{0xD800, 0xD800, 0xDC00},
                                 std::string("\xEF\xBF\xBD\xF0\x90\x80\x80")}),
    [](const auto& row) { return std::string(std::get<0>(row.param)); });

// A text that comes back from UTF-8 changed would, as a path, name another file.
class BothWays : public ::testing::TestWithParam<std::tuple<const char*, std::u16string, bool>> {};

TEST_P(BothWays, OnlyTextsWithoutUnpairedSurrogatesComeBackUnchanged) {
    EXPECT_EQ(convertsBothWays(std::get<1>(GetParam())), std::get<2>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BothWays,
    ::testing::Values(std::tuple{"empty", std::u16string(), true},
                      std::tuple{"lettersAndAccents", std::u16string(u"Wg \u00e9\u20ac.wwp"), true},
                      std::tuple{"pairedSurrogates", std::u16string(u"\U0001F480.wwp"), true},
                      std::tuple{"replacementCharacterItself", std::u16string(u"\uFFFD"), true},
                      std::tuple{"highAlone", std::u16string{u'a', 0xD800, u'b'}, false},
                      std::tuple{"lowAlone", std::u16string{0xDC00}, false},
                      std::tuple{"pairInTheWrongOrder", std::u16string{0xDC00, 0xD800}, false},
                      std::tuple{"highAtTheEnd", std::u16string{u'a', 0xDBFF}, false}),
    [](const auto& row) { return std::string(std::get<0>(row.param)); });

// Each byte that starts no valid sequence stands for one replacement character.
class BrokenUtf8
    : public ::testing::TestWithParam<std::tuple<const char*, std::string, std::u16string>> {};

TEST_P(BrokenUtf8, BecomesReplacementCharacters) {
    EXPECT_EQ(fromUtf8(std::get<1>(GetParam())), std::get<2>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenUtf8,
    ::testing::Values(
        std::tuple{"ffBetweenLetters",
                   std::string("a\xFF"
                               "b"),
                   std::u16string(u"a\uFFFDb")},
        std::tuple{"cutShort", std::string("\xC3"), std::u16string(u"\uFFFD")},
        std::tuple{"overlong", std::string("\xC0\xAF"), std::u16string(u"\uFFFD\uFFFD")},
        std::tuple{"encodedSurrogate", std::string("\xED\xA0\x80"),
                   std::u16string(u"\uFFFD\uFFFD\uFFFD")},
        std::tuple{"leadF5",
                   std::string("\xF5\x80\x80"
                               "A"),
                   std::u16string(u"\uFFFD\uFFFD\uFFFDA")},
        std::tuple{"leadF8", std::string("\xF8\x88\x80"), std::u16string(u"\uFFFD\uFFFD\uFFFD")},
        std::tuple{"leadFF",
                   std::string("\xFF\x80"
                               "A"),
                   std::u16string(u"\uFFFD\uFFFDA")}),
    [](const auto& row) { return std::string(std::get<0>(row.param)); });

} // namespace
} // namespace tombwright
