// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/current_directory.h"
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/shared/support/team_tree.h"
#include "ui/shared/directory_listing.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using namespace tombwright::ui::shared;

namespace fs = std::filesystem;
using tombwright::testing::PrintTo;

// Tests listDirectory, whose result holds the ancestors from the root down, the directory itself
// at index current, and its subfolders after that. The tests build a ScratchFolder tree on disk,
// list a path and compare either whole entries or, through subfolderTexts, just the names behind
// current. Two parameterized suites cover different spellings of one directory and paths that must
// throw DirectoryUnreadable.
std::vector<NativeText> textsFrom(const DirectoryListing& listing, std::size_t first) {
    std::vector<NativeText> texts;
    for (std::size_t i = first; i < listing.entries.size(); ++i) {
        texts.push_back(listing.entries[i].text);
    }
    return texts;
}

std::vector<NativeText> subfolderTexts(const DirectoryListing& listing) {
    return textsFrom(listing, listing.current + 1);
}

TEST(DirectoryListing, ShowsTheAncestorsFromTheRootThenTheDirectoryThenItsSubfolders) {
    const ScratchFolder tree(teamTree);
    const DirectoryListing listing = listDirectory(tree.path());

    std::vector<fs::path> ancestors;
    // Climbs until the root path, which is its own parent, and puts each folder in front of the
    // last. The loop leaves the root out, so it is added afterwards: /tmp/a gives /, /tmp, /tmp/a,
    // and current must be 2.
    for (fs::path walker = tree.path(); walker != walker.root_path();
         walker = walker.parent_path()) {
        ancestors.insert(ancestors.begin(), walker);
    }
    ancestors.insert(ancestors.begin(), tree.path().root_path());
    ASSERT_EQ(listing.current, ancestors.size() - 1);
    EXPECT_EQ(listing.directory(), tree.path());
    for (std::size_t i = 0; i < ancestors.size(); ++i) {
        const DirectoryEntry& entry = listing.entries[i];
        EXPECT_EQ(entry.path, ancestors[i]);
        EXPECT_EQ(entry.depth, static_cast<int>(i));
        // A root has an empty filename, so its text is its whole path; the other ancestors show
        // their last component alone.
        EXPECT_EQ(entry.text, i == 0 ? ancestors[i].native() : ancestors[i].filename().native());
    }

    // Hidden folders count, and so does a folder named like a team file. By plain byte order Zeta
    // would come before folder.wwp.
    const std::vector<NativeText> subfolders{nativeOf(".hidden"), nativeOf("folder.wwp"),
                                             nativeOf("nested"), nativeOf("Zeta")};
    EXPECT_EQ(subfolderTexts(listing), subfolders);
    for (std::size_t i = listing.current + 1; i < listing.entries.size(); ++i) {
        const DirectoryEntry& entry = listing.entries[i];
        EXPECT_EQ(entry.path, tree.path() / entry.text);
        EXPECT_EQ(entry.depth, static_cast<int>(ancestors.size()));
    }
}

TEST(DirectoryListing, OnlyARootsPathEndsInTheSeparator) {
    const ScratchFolder tree({"x/"});
    const fs::path root = tree.path().root_path();
    const DirectoryListing listing = listDirectory(root);

    ASSERT_EQ(listing.current, 0U);
    EXPECT_EQ(listing.entries[0].path, root);
    EXPECT_EQ(listing.entries[0].text, root.native());
    EXPECT_EQ(listing.entries[0].text.back(), fs::path::preferred_separator);
    // Without a subfolder the loop below would check nothing and the test would still pass.
    ASSERT_GT(listing.entries.size(), 1U);
    for (std::size_t i = 1; i < listing.entries.size(); ++i) {
        EXPECT_NE(listing.entries[i].path.native().back(), fs::path::preferred_separator);
        EXPECT_EQ(listing.entries[i].depth, 1);
    }
}

TEST(DirectoryListing, SortsSubfoldersWithoutRegardToCase) {
    // The expected order is that of lower case: _ is 95 and a is 97, so _x leads. Compared in
    // upper case, A (65) to C (67) would come before it. A comes before a2 as the shorter of two
    // names that start alike.
    const ScratchFolder tree({"b/", "C/", "A/", "a2/", "_x/"});
    EXPECT_EQ(subfolderTexts(listDirectory(tree.path())),
              (std::vector<NativeText>{nativeOf("_x"), nativeOf("A"), nativeOf("a2"), nativeOf("b"),
                                       nativeOf("C")}));
}

struct SpellingCase {
    const char* name;
    std::string relative;
    std::string expected;
};

class DirectorySpellings : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(DirectorySpellings, ComeToTheSameDirectory) {
    const ScratchFolder tree(teamTree);
    const DirectoryListing listing = listDirectory(tree.path(GetParam().relative));
    // Paths compare component by component, and nested/ differs from nested by an empty last one,
    // so the listing must tidy the path and not merely reach the same folder.
    EXPECT_EQ(listing.directory(), tree.path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Spellings, DirectorySpellings,
                         ::testing::Values(SpellingCase{"plain", "nested", "nested"},
                                           SpellingCase{"trailingSeparator", "nested/", "nested"},
                                           SpellingCase{"dotDot", "nested/inner/..", "nested"},
                                           SpellingCase{"dot", "nested/./inner", "nested/inner"}),
                         RowName());

TEST(DirectoryListing, TakesARelativePathFromTheCurrentDirectory) {
    const ScratchFolder tree(teamTree);
    const DirectoryListing listing = [&] {
        const CurrentDirectory inTree(tree.path());
        return listDirectory(nativeOf("nested"));
    }();
    // inTree is gone by now, and the listing must carry the full path, not the bare name it was
    // given.
    EXPECT_EQ(listing.directory(), tree.path("nested"));
    EXPECT_EQ(subfolderTexts(listing), std::vector<NativeText>{nativeOf("inner")});
}

struct UnlistableCase {
    const char* name;
    // Below the scratch tree; empty for an empty path.
    std::string relative;
};

class UnlistableDirectories : public ::testing::TestWithParam<UnlistableCase> {};

TEST_P(UnlistableDirectories, Throw) {
    const ScratchFolder tree(teamTree);
    const std::string& relative = GetParam().relative;
    const fs::path target = relative.empty() ? fs::path() : tree.path(relative);
    EXPECT_THROW(listDirectory(target), DirectoryUnreadable);
}

// A missing folder, a file, a missing parent and an empty path must all give the same exception
// type, so a caller needs to catch only one.
INSTANTIATE_TEST_SUITE_P(Paths, UnlistableDirectories,
                         ::testing::Values(UnlistableCase{"missingFolder", "noDisk"},
                                           UnlistableCase{"aFile", "c.txt"},
                                           UnlistableCase{"insideAMissingFolder", "noDisk/deeper"},
                                           UnlistableCase{"emptyPath", ""}),
                         RowName());

#ifndef _WIN32
// Links are followed: linked is listed under its own name because its target is a folder, while
// dangling is left out without making the whole listing fail. The plain literals work because
// native text is made of char here.
TEST(DirectoryListing, CountsALinkToAFolderAsAFolderAndALinkToNothingAsNone) {
    const ScratchFolder tree({"real/"});
    fs::create_directory_symlink(tree.path("real"), tree.path("linked"));
    fs::create_symlink(tree.path("gone"), tree.path("dangling"));
    EXPECT_EQ(subfolderTexts(listDirectory(tree.path())),
              (std::vector<NativeText>{"linked", "real"}));
}
#endif

} // namespace
} // namespace tombwright::testing
