// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "tests/windows/shared/support/scratch_tree.h"
#include "windows/shared/team_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tombwright::windows {
namespace {

namespace fs = std::filesystem;
using testing::nativeOf;
using testing::ScratchTree;
using tombwright::testing::PrintTo;
using tombwright::testing::RowName;

// One row of the matching table. `name` becomes part of the test's name, so it must be unique in
// the table and made of letters, digits or underscores.
struct PatternCase {
    const char* name;
    std::string fileName;
    std::string pattern;
    bool matches;
};

class PatternMatch : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatch, IgnoresCase) {
    const PatternCase& row = GetParam();
    // Both strings go through nativeOf(), so the test compares wide strings on Windows and bytes
    // elsewhere. The file name comes first, the pattern second.
    EXPECT_EQ(matchesPattern(nativeOf(row.fileName), nativeOf(row.pattern)), row.matches);
}

// The pattern has to cover the whole name, which is why `x.wwpx` fails against `*.wwp`. In `aXbXb`
// against `a*b` the star cannot stop at the first b, because text would be left over; it has to
// widen to `XbX`. In `aXbXc` no widening helps, since the name ends in c.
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

// The listing tests below take their pattern from teamFilePattern(), so its value is pinned down
// once here.
TEST(TeamFilePattern, IsStarDotWwp) {
    EXPECT_EQ(teamFilePattern(), nativeOf("*.wwp"));
}

// One entry put alone into a scratch folder, and whether the listing should show it.
struct ListedCase {
    const char* name;
    // As ScratchTree takes it: a trailing "/" makes a folder.
    std::string entry;
    bool listed;
};

class TeamFileListing : public ::testing::TestWithParam<ListedCase> {};

// The tree holds a single entry, so the result is either exactly that name or an empty list. Names
// are expected bare, without the folder in front.
TEST_P(TeamFileListing, ListsMatchingFilesOnly) {
    const ListedCase& row = GetParam();
    const ScratchTree tree({row.entry});
    // A folder's row keeps its trailing slash in `entry`, but such a row is not listed, so the
    // slash never reaches the expected names.
    const std::vector<NativeText> expected =
        row.listed ? std::vector<NativeText>{nativeOf(row.entry)} : std::vector<NativeText>{};
    EXPECT_EQ(listMatchingFiles(tree.root(), teamFilePattern()), expected);
}

// The name rules of the pattern table are tried again on real files. `folder.wwp/` is the case
// only a listing can show: its name matches, but it is a folder.
INSTANTIATE_TEST_SUITE_P(Entries, TeamFileListing,
                         ::testing::Values(ListedCase{"lowerCase", "a.wwp", true},
                                           ListedCase{"upperCase", "WG.WWP", true},
                                           ListedCase{"mixedCase", "Team.WwP", true},
                                           ListedCase{"otherExtension", "c.txt", false},
                                           ListedCase{"longerExtension", "x.wwpx", false},
                                           ListedCase{"backup", "x.wwp.bak", false},
                                           ListedCase{"extensionAsName", "wwp", false},
                                           ListedCase{"folderNamedLikeATeamFile", "folder.wwp/",
                                                      false}),
                         RowName());

#ifndef _WIN32
// On Windows a file is hidden by its attribute, not its name; see below.
INSTANTIATE_TEST_SUITE_P(DotNames, TeamFileListing,
                         ::testing::Values(ListedCase{"hiddenFile", ".old.wwp", false}), RowName());
#endif

// Plain byte order would put `C.WWP` before `a2.wwp`, as capitals come first. With case ignored,
// `A.wwp` still precedes `a2.wwp`, because the dot (0x2E) sorts before the digit 2 (0x32).
TEST(TeamFileListing, SortsWithoutRegardToCase) {
    const ScratchTree tree({"b.wwp", "C.WWP", "A.wwp", "a2.wwp"});
    EXPECT_EQ(listMatchingFiles(tree.root(), teamFilePattern()),
              (std::vector<NativeText>{nativeOf("A.wwp"), nativeOf("a2.wwp"), nativeOf("b.wwp"),
                                       nativeOf("C.WWP")}));
}

TEST(TeamFileListing, LeavesOutTheFilesOfSubfolders) {
    // `nested/n.wwp` would match by name, so its absence shows that the listing does not go down
    // into folders.
    const ScratchTree tree({"nested/n.wwp", "top.wwp"});
    EXPECT_EQ(listMatchingFiles(tree.root(), teamFilePattern()),
              std::vector<NativeText>{nativeOf("top.wwp")});
}

TEST(TeamFileListing, ListsNothingForADirectoryThatIsNotThere) {
    const ScratchTree tree;
    // path() only builds the name, so `gone` does not exist; the listing must answer with an empty
    // result and not throw.
    EXPECT_TRUE(listMatchingFiles(tree.path("gone"), teamFilePattern()).empty());
}

#ifdef _WIN32
TEST(TeamFileListing, LeavesOutHiddenAndSystemFiles) {
    const ScratchTree tree({"hidden.wwp", "system.wwp", "readonly.wwp", "plain.wwp"});
    // Asserted, because if an attribute could not be set, the comparison below would say nothing
    // about it.
    ASSERT_TRUE(SetFileAttributesW(tree.path("hidden.wwp").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(tree.path("system.wwp").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(tree.path("readonly.wwp").c_str(), FILE_ATTRIBUTE_READONLY));
    // Read-only files are still listed; only the hidden and the system file are left out.
    EXPECT_EQ(listMatchingFiles(tree.root(), teamFilePattern()),
              (std::vector<NativeText>{L"plain.wwp", L"readonly.wwp"}));
    // Windows can refuse to delete a read-only file, and the tree's destructor ignores such
    // failures, so the attribute is cleared to let the folder go.
    SetFileAttributesW(tree.path("readonly.wwp").c_str(), FILE_ATTRIBUTE_NORMAL);
}
#else
// A link is listed under its own name, not its target's, so `linked.wwp` and `real.wwp` both
// appear.
TEST(TeamFileListing, FollowsLinksToFilesAndLeavesOutLinksToNothing) {
    const ScratchTree tree({"real.wwp"});
    fs::create_symlink(tree.path("real.wwp"), tree.path("linked.wwp"));
    // A link can be made without its target; `gone.wwp` never exists, so this one matches the
    // pattern but leads to no file.
    fs::create_symlink(tree.path("gone.wwp"), tree.path("dangling.wwp"));
    EXPECT_EQ(listMatchingFiles(tree.root(), teamFilePattern()),
              (std::vector<NativeText>{"linked.wwp", "real.wwp"}));
}
#endif

} // namespace
} // namespace tombwright::windows
