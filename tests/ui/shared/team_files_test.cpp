// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"
#include "ui/shared/team_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tombwright::testing {
namespace {

using namespace tombwright::ui::shared;

namespace fs = std::filesystem;
using tombwright::testing::PrintTo;

// Checks which names listMatchingFiles returns for a folder when it is given the pattern from
// teamFilePattern. The tests build a scratch folder on disk, list it and compare the whole result,
// so a missing, extra or misplaced name fails alike. The parameterised cases put one entry in the
// folder and expect either that name or nothing. The single tests cover order, subfolders, an
// absent directory and what differs between platforms.
TEST(TeamFilePattern, IsStarDotWwp) {
    EXPECT_EQ(teamFilePattern(), nativeOf("*.wwp"));
}

// What a listing leaves out of what its pattern matches; the pattern itself is PatternMatch's to
// hold, and two rows only show that the listing goes by it.
struct ListedCase {
    const char* name;
    // As ScratchFolder takes it: a trailing "/" makes a folder.
    std::string entry;
    bool listed;
};

// The plain TEST cases below share this name without using the fixture. The parameterised ones
// register with a prefix, as in Entries/TeamFileListing, so the two kinds do not mix.
class TeamFileListing : public ::testing::TestWithParam<ListedCase> {};

TEST_P(TeamFileListing, ListsMatchingFilesOnly) {
    const ListedCase& row = GetParam();
    const ScratchFolder tree({row.entry});
    // Only a listed row's name is converted, so the trailing slash of a folder row never enters
    // the comparison.
    const std::vector<NativeText> expected =
        row.listed ? std::vector<NativeText>{nativeOf(row.entry)} : std::vector<NativeText>{};
    EXPECT_EQ(listMatchingFiles(tree.path(), teamFilePattern()), expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, TeamFileListing,
                         ::testing::Values(ListedCase{"mixedCase", "Team.WwP", true},
                                           ListedCase{"longerExtension", "x.wwpx", false},
                                           ListedCase{"folderNamedLikeATeamFile", "folder.wwp/",
                                                      false}),
                         RowName());

#ifndef _WIN32
// On Windows a file is hidden by its attribute, not its name; see below.
INSTANTIATE_TEST_SUITE_P(DotNames, TeamFileListing,
                         ::testing::Values(ListedCase{"hiddenFile", ".old.wwp", false}), RowName());
#endif

// Plain character order would give A.wwp, C.WWP, a2.wwp, b.wwp, capitals first. Ignoring case,
// A.wwp still precedes a2.wwp because the dot sorts before the digit.
TEST(TeamFileListing, SortsWithoutRegardToCase) {
    const ScratchFolder tree({"b.wwp", "C.WWP", "A.wwp", "a2.wwp"});
    EXPECT_EQ(listMatchingFiles(tree.path(), teamFilePattern()),
              (std::vector<NativeText>{nativeOf("A.wwp"), nativeOf("a2.wwp"), nativeOf("b.wwp"),
                                       nativeOf("C.WWP")}));
}

TEST(TeamFileListing, LeavesOutTheFilesOfSubfolders) {
    const ScratchFolder tree({"nested/n.wwp", "top.wwp"});
    EXPECT_EQ(listMatchingFiles(tree.path(), teamFilePattern()),
              std::vector<NativeText>{nativeOf("top.wwp")});
}

// An absent directory gives an empty list; an exception would fail the test.
TEST(TeamFileListing, ListsNothingForADirectoryThatIsNotThere) {
    const ScratchFolder tree;
    EXPECT_TRUE(listMatchingFiles(tree.path("gone"), teamFilePattern()).empty());
}

#ifdef _WIN32
TEST(TeamFileListing, LeavesOutHiddenAndSystemFiles) {
    const ScratchFolder tree({"hidden.wwp", "system.wwp", "readonly.wwp", "plain.wwp"});
    ASSERT_TRUE(SetFileAttributesW(tree.path("hidden.wwp").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(tree.path("system.wwp").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(tree.path("readonly.wwp").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(listMatchingFiles(tree.path(), teamFilePattern()),
              (std::vector<NativeText>{L"plain.wwp", L"readonly.wwp"}));
    // A read-only file resists plain deletion on Windows, so the attribute comes off again. The
    // check above is an EXPECT, so this line runs even when it fails.
    SetFileAttributesW(tree.path("readonly.wwp").c_str(), FILE_ATTRIBUTE_NORMAL);
}
#else
TEST(TeamFileListing, FollowsLinksToFilesAndLeavesOutLinksToNothing) {
    const ScratchFolder tree({"real.wwp"});
    fs::create_symlink(tree.path("real.wwp"), tree.path("linked.wwp"));
    // The link's own name matches the pattern, but gone.wwp was never created, so following it
    // finds no file.
    fs::create_symlink(tree.path("gone.wwp"), tree.path("dangling.wwp"));
    EXPECT_EQ(listMatchingFiles(tree.path(), teamFilePattern()),
              (std::vector<NativeText>{"linked.wwp", "real.wwp"}));
}
#endif

} // namespace
} // namespace tombwright::testing
