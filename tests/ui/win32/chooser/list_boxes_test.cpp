// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "tests/ui/win32/chooser/chooser_fixtures.h"
#include "ui/win32/chooser/dir_list_box.h"
#include "ui/win32/chooser/file_list_box.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace tombwright::ui::win32;
using namespace tombwright::testing;

namespace {

// Rows print as their names.
using tombwright::testing::PrintTo;

using Texts = std::vector<std::wstring>;

// Drives the directory list and the team file list as bare controls on a plain host window, over
// scratch folders on disk. The directory tests share a fixture whose change callback records the
// highlighted path, which lets them tell a move from a mere highlight. The file list tests build
// their folder, host and list themselves. Directories change through setPath or by mouse gestures,
// and the results are read from the window's entries as well as from the list object.
constexpr DWORD dirListStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

class DirListBoxTest : public ::testing::Test {
protected:
    TeamTree tree;
    HostWindow host;
    // Built on a window of host, so host must be declared first. On destruction the list goes
    // before the host that owns its window.
    DirListBox list{host.addListBox(dirListStyle)};
    std::vector<std::wstring> seenInChange;

    void SetUp() override {
        // The callback asks the list for its highlighted path during the change, so a recorded
        // path also shows that the list was already refilled at that moment.
        list.onChange([this] { seenInChange.push_back(list.List(list.ListIndex())); });
    }
    // Counts on the highlight being on the open directory, as it is after a move: with the
    // highlight on row 3, the subdirectories start at row 4. After a click on a subdirectory the
    // result would start too late.
    Texts subdirectoryTexts() const {
        const Texts all = entryTexts(list.handle());
        return Texts(all.begin() + list.ListIndex() + 1, all.end());
    }
};

// No messages are processed between setPath and the checks, so a change that was only posted would
// be missed here.
TEST_F(DirListBoxTest, MoveRaisesChangeBeforeItReturns) {
    list.setPath(tree.root());
    EXPECT_EQ(seenInChange, Texts{tree.root()});
    list.setPath(tree.path(L"nested\\inner"));
    EXPECT_EQ(seenInChange, (Texts{tree.root(), tree.path(L"nested\\inner")}));
}

TEST_F(DirListBoxTest, MovingToTheSameDirectoryRaisesNoChange) {
    list.setPath(tree.root());
    seenInChange.clear();
    // Two other spellings of the open directory: one steps into nested and back, the other adds a
    // trailing backslash. Neither may count as a move.
    list.setPath(tree.path(L"nested\\.."));
    list.setPath(tree.root() + L'\\');
    EXPECT_TRUE(seenInChange.empty());
    EXPECT_EQ(list.List(list.ListIndex()), tree.root());
}

TEST_F(DirListBoxTest, ListsAncestorsThenSubdirectoriesByDepth) {
    list.setPath(tree.path(L"nested"));
    const int current = list.ListIndex();
    // The drive's root, the tree's folder and nested are three different rows, so the current one
    // is at least row 2 and the row above it is not the drive's root.
    ASSERT_GE(current, 2);
    EXPECT_EQ(list.List(current), tree.path(L"nested"));
    // The window shows only the last part of the path, while List gives the full path.
    EXPECT_EQ(entryTexts(list.handle())[static_cast<std::size_t>(current)], L"nested");
    // From the root down, one step deeper each.
    EXPECT_EQ(list.List(0), tree.root().substr(0, 3));
    EXPECT_EQ(list.List(current - 1), tree.root());
    for (int row = 0; row <= current; ++row) {
        EXPECT_EQ(list.depth(row), row) << "row " << row;
    }
    EXPECT_EQ(subdirectoryTexts(), Texts{L"inner"});
    // Subdirectories are one step deeper than the open directory, so with nested on row 3, inner
    // has depth 4.
    EXPECT_EQ(list.depth(current + 1), current + 1);
    EXPECT_EQ(list.List(current + 1), tree.path(L"nested\\inner"));
}

// The hidden attribute keeps files out of the file list but not folders out of this one. Zeta
// comes last because case is ignored; plain character order would put it first.
TEST_F(DirListBoxTest, SubdirectoriesIncludeHiddenOnesSortedWithoutRegardToCase) {
    list.setPath(tree.root());
    EXPECT_EQ(subdirectoryTexts(), (Texts{L"folder.wwp", L"hidden", L"nested", L"Zeta"}));
}

TEST_F(DirListBoxTest, OnlyTheRootEndsInABackslash) {
    list.setPath(tree.path(L"nested"));
    // Without a second row the loop below would check nothing and the test would pass emptily.
    ASSERT_GT(list.ListCount(), 1);
    EXPECT_TRUE(list.List(0).ends_with(L'\\'));
    for (int row = 1; row < list.ListCount(); ++row) {
        EXPECT_FALSE(list.List(row).ends_with(L'\\')) << "row " << row;
    }
}

struct UnlistableCase {
    const char* name;
    const wchar_t* relative;
};

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the one from DirListBoxTest.
class DirListBoxUnlistable : public DirListBoxTest,
                             public ::testing::WithParamInterface<UnlistableCase> {};

TEST_P(DirListBoxUnlistable, FailsAndLeavesTheListAsItWas) {
    list.setPath(tree.path(L"nested"));
    // Moves the highlight off the open directory. A list that was refilled with the same entries
    // would lose this highlight, so the checks below can tell it from one left untouched.
    ASSERT_TRUE(clickEntry(list.handle(), L"inner"));
    const Texts before = entryTexts(list.handle());
    const int highlighted = list.ListIndex();
    seenInChange.clear();

    EXPECT_THROW(list.setPath(tree.path(GetParam().relative)),
                 tombwright::ui::shared::DirectoryUnreadable);

    EXPECT_TRUE(seenInChange.empty());
    EXPECT_EQ(entryTexts(list.handle()), before);
    EXPECT_EQ(list.ListIndex(), highlighted);
    // Path still names the open directory, although the highlight is on inner.
    EXPECT_EQ(list.Path(), tree.path(L"nested"));
}

// The file row matters because c.txt exists: a path that is there but is no directory must fail
// like a missing one.
INSTANTIATE_TEST_SUITE_P(Paths, DirListBoxUnlistable,
                         ::testing::Values(UnlistableCase{"missingFolder", L"no-disk"},
                                           UnlistableCase{"aFile", L"c.txt"},
                                           UnlistableCase{"insideAMissingFolder",
                                                          L"no-disk\\deeper"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DirListBoxTest, EmptyPathIsUnlistable) {
    EXPECT_THROW(list.setPath(L""), tombwright::ui::shared::DirectoryUnreadable);
}

// Path and highlight are separate: the click moves the highlight to nested while the open
// directory stays the tree's root.
TEST_F(DirListBoxTest, SingleClickOnlyHighlights) {
    list.setPath(tree.root());
    seenInChange.clear();
    ASSERT_TRUE(clickEntry(list.handle(), L"nested"));
    EXPECT_TRUE(seenInChange.empty());
    EXPECT_EQ(list.Path(), tree.root());
    EXPECT_EQ(list.List(list.ListIndex()), tree.path(L"nested"));
}

TEST_F(DirListBoxTest, DoubleClickOpens) {
    list.setPath(tree.root());
    seenInChange.clear();
    ASSERT_TRUE(doubleClickEntry(list.handle(), L"nested"));
    // Exactly one change: the first press of the double click only highlights, and the second
    // opens.
    EXPECT_EQ(seenInChange, Texts{tree.path(L"nested")});
    EXPECT_EQ(subdirectoryTexts(), Texts{L"inner"});
}

TEST_F(DirListBoxTest, DoubleClickOnAVanishedFolderLeavesTheList) {
    list.setPath(tree.root());
    seenInChange.clear();
    // Removed without telling the list, so the entry is still there to be clicked.
    // RemoveDirectoryW takes only empty folders, and Zeta is empty.
    ASSERT_TRUE(RemoveDirectoryW(tree.path(L"Zeta").c_str()));
    // True here means only that the entry was found and clicked; that opening failed shows in the
    // missing change and the unchanged path.
    ASSERT_TRUE(doubleClickEntry(list.handle(), L"Zeta"));
    EXPECT_TRUE(seenInChange.empty());
    EXPECT_EQ(list.Path(), tree.root());
}

// A team file list on a scratch folder holding one entry.
struct TeamFileCase {
    const char* name;
    // As a scratch folder takes it: a folder's name ends in "/".
    const char* entry;
    DWORD attributes;
    bool listed;
};

class TeamFileMatch : public ::testing::TestWithParam<TeamFileCase> {};

TEST_P(TeamFileMatch, ListsOnlyVisibleFilesEndingInWwp) {
    const TeamFileCase& row = GetParam();
    const ScratchFolder folder;
    const std::filesystem::path entry = folder.add(row.entry);
    // Attributes are set only where a row asks for a special one. A folder given
    // FILE_ATTRIBUTE_NORMAL reads back as a directory without that bit, and setAttributes would
    // throw.
    if (row.attributes != FILE_ATTRIBUTE_NORMAL) {
        setAttributes(entry, row.attributes);
    }
    const HostWindow host;
    FileListBox list(host.addListBox(LBS_NOTIFY));
    list.setPath(folder.path().wstring());
    EXPECT_EQ(entryTexts(list.handle()), row.listed ? Texts{nativeOf(row.entry)} : Texts{});
}

// Read-only and archive files stay listed, while hidden and system ones do not. The name "wwp" has
// the right letters but no dot, so it has no extension to match.
INSTANTIATE_TEST_SUITE_P(
    Entries, TeamFileMatch,
    ::testing::Values(
        TeamFileCase{"lowerCase", "a.wwp", FILE_ATTRIBUTE_NORMAL, true},
        TeamFileCase{"upperCase", "WG.WWP", FILE_ATTRIBUTE_NORMAL, true},
        TeamFileCase{"mixedCase", "Team.WwP", FILE_ATTRIBUTE_NORMAL, true},
        TeamFileCase{"spaceInName", "my team.wwp", FILE_ATTRIBUTE_NORMAL, true},
        TeamFileCase{"readOnly", "kept.wwp", FILE_ATTRIBUTE_READONLY, true},
        TeamFileCase{"archive", "saved.wwp", FILE_ATTRIBUTE_ARCHIVE, true},
        TeamFileCase{"hidden", "secret.wwp", FILE_ATTRIBUTE_HIDDEN, false},
        TeamFileCase{"system", "system.wwp", FILE_ATTRIBUTE_SYSTEM, false},
        TeamFileCase{"otherExtension", "c.txt", FILE_ATTRIBUTE_NORMAL, false},
        // Its short name ends in .WWP, which a search pattern would match.
        TeamFileCase{"longerExtension", "long team file.wwpx", FILE_ATTRIBUTE_NORMAL, false},
        TeamFileCase{"backup", "x.wwp.bak", FILE_ATTRIBUTE_NORMAL, false},
        TeamFileCase{"extensionAsName", "wwp", FILE_ATTRIBUTE_NORMAL, false},
        TeamFileCase{"folderNamedLikeATeamFile", "folder.wwp/", FILE_ATTRIBUTE_NORMAL, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The list box is made without LBS_SORT, so it keeps the order in which its entries are inserted.
TEST(FileListBoxTest, SortsWithoutRegardToCase) {
    const ScratchFolder folder({"b.wwp", "C.WWP", "A.wwp", "a2.wwp"});
    const HostWindow host;
    FileListBox list(host.addListBox(LBS_NOTIFY));
    list.setPath(folder.path().wstring());
    EXPECT_EQ(entryTexts(list.handle()), (Texts{L"A.wwp", L"a2.wwp", L"b.wwp", L"C.WWP"}));
}

TEST(FileListBoxTest, UnreadableFolderListsNothing) {
    const ScratchFolder folder({"a.wwp"});
    const std::wstring gone = folder.path("gone").wstring();
    const HostWindow host;
    FileListBox list(host.addListBox(LBS_NOTIFY));
    // Fills the list first, so that its being empty afterwards shows that the old entries were
    // removed. Unlike the directory list, this one does not throw for a missing folder and takes
    // over the new path.
    list.setPath(folder.path().wstring());
    list.setPath(gone);
    EXPECT_EQ(entryTexts(list.handle()), Texts{});
    EXPECT_EQ(list.Path(), gone);
}

TEST(FileListBoxTest, FileNameIsTheSelectionAndAMoveClearsIt) {
    const TeamTree tree;
    const HostWindow host;
    FileListBox list(host.addListBox(LBS_NOTIFY));
    list.setPath(tree.root());
    // A list that takes the focus shows a caret on its first entry without selecting it.
    SetFocus(list.handle());
    EXPECT_EQ(list.FileName(), L"");

    ASSERT_TRUE(clickEntry(list.handle(), L"B.WWP"));
    EXPECT_EQ(list.FileName(), L"B.WWP");

    // The nested folder holds n.wwp, so the empty name comes from a lost selection and not from an
    // empty list.
    list.setPath(tree.path(L"nested"));
    EXPECT_EQ(list.FileName(), L"");
}

TEST(FileListBoxTest, OnlyADoubleClickOnAFileIsADblClick) {
    const TeamTree tree;
    const HostWindow host;
    FileListBox list(host.addListBox(LBS_NOTIFY));
    // Lists a.wwp, B.WWP and readonly.wwp, three rows, which leaves the lower part of the list
    // empty for the click at height 180.
    list.setPath(tree.root());
    std::vector<std::wstring> seen;
    list.onDblClick([&] { seen.push_back(list.FileName()); });

    ASSERT_TRUE(clickEntry(list.handle(), L"a.wwp"));
    EXPECT_TRUE(seen.empty());
    // Below the last entry: nothing under the pointer.
    SendMessageW(list.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 180));
    EXPECT_TRUE(seen.empty());
    // This one is over the first entry, so only the button differs from a double click that
    // counts.
    SendMessageW(list.handle(), WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(20, 5));
    EXPECT_TRUE(seen.empty());

    // The first press selects B.WWP, so FileName already gives it when the callback runs, and the
    // callback runs once.
    ASSERT_TRUE(doubleClickEntry(list.handle(), L"B.WWP"));
    EXPECT_EQ(seen, Texts{L"B.WWP"});
}

} // namespace
