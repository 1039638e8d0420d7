#include "utf16.h"

#include <gtest/gtest.h>

namespace tombwright {
namespace {

TEST(Utf16, RoundTripsEveryKindOfCharacter) {
    const std::u16string text = u"Wg.wwp \u00e9\u20ac\u0100 \U0001F480";
    EXPECT_EQ(toUtf8(text), "Wg.wwp \xC3\xA9\xE2\x82\xAC\xC4\x80 \xF0\x9F\x92\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

TEST(Utf16, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(toUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD"
                                                          "b");
    EXPECT_EQ(toUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    EXPECT_EQ(fromUtf8("\xC3"), u"\uFFFD");                     // cut short
    EXPECT_EQ(fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(fromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
}

} // namespace
} // namespace tombwright
