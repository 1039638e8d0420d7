// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/utf16.h"
#include "engine/wildcard.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// The one matcher of names against patterns, for the engine's directory search and the file
// lists alike, in each unit it is used with: UTF-8 bytes, UTF-16 code units and, in the lists on
// Windows, wide characters.
struct PatternCase {
    const char* name;
    std::string fileName; // UTF-8
    std::string pattern;
    bool matches;
};

class PatternMatch : public ::testing::TestWithParam<PatternCase> {};

// The names in the wide characters of the Windows API, unit for unit.
std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

TEST_P(PatternMatch, IgnoresOnlyAsciiCase) {
    const PatternCase& row = GetParam();
    const std::u16string name = fromUtf8(row.fileName), pattern = fromUtf8(row.pattern);
    EXPECT_EQ(matchesWildcards<char>(row.fileName, row.pattern), row.matches) << "in UTF-8";
    EXPECT_EQ(matchesWildcards<char16_t>(name, pattern), row.matches) << "in UTF-16";
    EXPECT_EQ(matchesWildcards<wchar_t>(wide(name), wide(pattern)), row.matches)
        << "in wide characters";
}

INSTANTIATE_TEST_SUITE_P(
    Names, PatternMatch,
    ::testing::Values(PatternCase{"lowerCase", "a.wwp", "*.wwp", true},
                      PatternCase{"upperCase", "WG.WWP", "*.wwp", true},
                      PatternCase{"mixedCase", "Team.WwP", "*.wwp", true},
                      PatternCase{"upperCasePattern", "team.wwp", "*.WWP", true},
                      PatternCase{"nothingBeforeTheDot", ".wwp", "*.wwp", true},
                      PatternCase{"dotsInTheName", "my.team.wwp", "*.wwp", true},
                      PatternCase{"otherExtension", "c.txt", "*.wwp", false},
                      PatternCase{"longerExtension", "x.wwpx", "*.wwp", false},
                      PatternCase{"backup", "x.wwp.bak", "*.wwp", false},
                      PatternCase{"extensionAsName", "wwp", "*.wwp", false},
                      PatternCase{"emptyName", "", "*.wwp", false},
                      PatternCase{"starMatchesAll", "anything", "*", true},
                      PatternCase{"starMatchesNothing", "", "*", true},
                      PatternCase{"questionMarkIsOneCharacter", "t1.wwp", "t?.wwp", true},
                      PatternCase{"questionMarkIsNotNone", "t.wwp", "t?.wwp", false},
                      PatternCase{"starInTheMiddle", "team-old.wwp", "team*.wwp", true},
                      PatternCase{"starBacktracks", "aXbXb", "a*b", true},
                      PatternCase{"starBacktracksAndFails", "aXbXc", "a*b", false},
                      // Linux names may hold the wildcards; in the pattern they stay wildcards.
                      PatternCase{"starInTheName", "*x.wwp", "*.wwp", true},
                      PatternCase{"starInTheNameAfterALetter", "a*cb", "a*b", true},
                      // É and é: only A to Z fold.
                      PatternCase{"nonAsciiLettersKeepTheirCase", "\xC3\x89.wwp", "\xC3\xA9.wwp",
                                  false}),
    RowName());

} // namespace
} // namespace tombwright::testing
