// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser lists and hands on: the start on the current directory, opening folders,
// Open, Cancel and the close box, the drives, and the one instance.
#include "tests/support/row_name.h"
#include "tests/ui/win32/chooser/open_dialog_fixture.h"
#include "tests/ui/win32/support/message_box_answerer.h"
#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/form1.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/unique_window.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tombwright::ui::win32;
using namespace tombwright::testing;
namespace design = tombwright::ui::win32::openDialogDesign;

namespace {

// Rows print as their names.
using tombwright::testing::PrintTo;

TEST_F(OpenDialogTest, StartsOnTheCurrentDirectoryWithItsTeamFiles) {
    showChooser();
    EXPECT_EQ(highlightedText(), treeFolderText());
    EXPECT_EQ(entryTexts(dir1()).front(), systemRoot());
    EXPECT_EQ(subdirectories(), (Texts{L"folder.wwp", L"hidden", L"nested", L"Zeta"}));
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
    EXPECT_EQ(selectedFile(), L"");
    EXPECT_EQ(chosenDrive(), treeDriveText());
}

struct GestureCase {
    const char* name;
    const char* gesture;
    const wchar_t* entry;
    Texts subdirectoriesAfter;
    Texts filesAfter;
};

class OpenDialogDirectoryGestures : public OpenDialogTest,
                                    public ::testing::WithParamInterface<GestureCase> {};

TEST_P(OpenDialogDirectoryGestures, MoveTheListsOnlyWhenAnEntryIsOpened) {
    const GestureCase& row = GetParam();
    showChooser();
    const std::string gesture = row.gesture;
    if (gesture == "double click") {
        ASSERT_TRUE(doubleClickEntry(dir1(), row.entry));
    } else if (gesture == "Down") {
        SetFocus(dir1());
        pressKey(dir1(), VK_DOWN);
    } else {
        ASSERT_TRUE(clickEntry(dir1(), row.entry));
        if (gesture == "Enter") {
            pressKey(dir1(), VK_RETURN);
        }
    }
    EXPECT_EQ(highlightedText(), row.entry);
    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_EQ(subdirectories(), row.subdirectoriesAfter);
    EXPECT_EQ(entryTexts(file1()), row.filesAfter);
    EXPECT_TRUE(openCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, OpenDialogDirectoryGestures,
    ::testing::Values(
        GestureCase{"singleClickHighlightsOnly",
                    "click",
                    L"nested",
                    // Highlighting moves nothing: the tree's own folders stay listed, so
                    // only Zeta follows nested, and the files stay the tree's.
                    {L"Zeta"},
                    {L"a.wwp", L"B.WWP", L"readonly.wwp"}},
        GestureCase{"arrowKeyHighlightsOnly",
                    "Down",
                    L"folder.wwp",
                    {L"hidden", L"nested", L"Zeta"},
                    {L"a.wwp", L"B.WWP", L"readonly.wwp"}},
        GestureCase{"doubleClickOpens", "double click", L"nested", {L"inner"}, {L"n.wwp"}},
        GestureCase{"enterOpensTheHighlightedEntry", "Enter", L"nested", {L"inner"}, {L"n.wwp"}},
        GestureCase{"hiddenFolderOpens", "double click", L"hidden", {}, {L"team.wwp"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenDialogTest, DoubleClickOnAnAncestorGoesUp) {
    showChooser();
    ASSERT_TRUE(doubleClickEntry(dir1(), systemRoot()));
    EXPECT_EQ(highlightedRow(), 0);
    EXPECT_EQ(entryTexts(dir1()).front(), systemRoot());
    EXPECT_NE(entryIndex(dir1(), tree.root().substr(3, tree.root().find(L'\\', 3) - 3)), -1);
}

struct OpenCase {
    const char* name;
    std::vector<std::string> steps;
    const wchar_t* directoryUnderTree;
    const wchar_t* file;
};

class OpenDialogOpen : public OpenDialogTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDialogOpen, HandsOnTheDirectoryAndTheFileOnceTheChooserHasGone) {
    const OpenCase& row = GetParam();
    showChooser();
    for (const std::string& step : row.steps) {
        const std::string name = step.substr(step.find_last_of(' ') + 1);
        const std::wstring entry(name.begin(), name.end());
        if (step == "Open") {
            click(design::Command1);
        } else if (step.starts_with("select ")) {
            ASSERT_TRUE(clickEntry(file1(), entry));
        } else if (step.starts_with("double click ")) {
            ASSERT_TRUE(doubleClickEntry(file1(), entry));
        } else if (step.starts_with("highlight ")) {
            ASSERT_TRUE(clickEntry(dir1(), entry));
        } else if (step.starts_with("open ")) {
            ASSERT_TRUE(doubleClickEntry(dir1(), entry));
        } else {
            FAIL() << "unknown step " << step;
        }
    }
    ASSERT_EQ(openCalls.size(), 1u);
    EXPECT_EQ(openCalls[0].daDir, tree.root() + L'\\' + row.directoryUnderTree);
    EXPECT_EQ(openCalls[0].daFile, row.file);
    EXPECT_FALSE(openCalls[0].chooserStillLoaded);
    EXPECT_FALSE(chooser->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OpenDialogOpen,
    ::testing::Values(
        OpenCase{"fileSelected", {"select a.wwp", "Open"}, L"", L"a.wwp"},
        OpenCase{"noFileSelected", {"Open"}, L"", L""},
        OpenCase{"readOnlyFile", {"select readonly.wwp", "Open"}, L"", L"readonly.wwp"},
        OpenCase{"doubleClickOnAFile", {"double click B.WWP"}, L"", L"B.WWP"},
        // The file list still shows the directory last opened.
        OpenCase{"directoryHighlightedNotOpened",
                 {"select a.wwp", "highlight nested", "Open"},
                 L"nested\\",
                 L"a.wwp"},
        OpenCase{"directoryWithoutTeamFiles", {"open Zeta", "Open"}, L"Zeta\\", L""},
        OpenCase{
            "openedSubdirectory", {"open nested", "double click n.wwp"}, L"nested\\", L"n.wwp"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenDialogTest, OpenOnARootDoublesTheBackslash) {
    showChooser();
    ASSERT_TRUE(doubleClickEntry(dir1(), systemRoot()));
    click(design::Command1);
    ASSERT_EQ(openCalls.size(), 1u);
    EXPECT_EQ(openCalls[0].daDir, systemRoot() + L'\\');
    EXPECT_TRUE(openCalls[0].daDir.ends_with(L"\\\\"));
    EXPECT_EQ(openCalls[0].daFile, L"");
}

struct CloseCase {
    const char* name;
    bool byCloseBox;
};

class OpenDialogClose : public OpenDialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OpenDialogClose, UnloadsWithoutOpening) {
    showChooser();
    ASSERT_TRUE(clickEntry(file1(), L"a.wwp"));
    const HWND window = chooser->window();
    if (GetParam().byCloseBox) {
        // What the title bar's close box sends.
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        processPendingMessages();
    } else {
        click(design::Command2);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(chooser->isLoaded());
    EXPECT_TRUE(openCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenDialogClose,
                         ::testing::Values(CloseCase{"Cancel", false}, CloseCase{"closeBox", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenDialogTest, SingleClickOnAFileOnlySelectsItAndOnlyIt) {
    showChooser();
    ASSERT_TRUE(clickEntry(file1(), L"a.wwp"));
    ASSERT_TRUE(clickEntry(file1(), L"B.WWP"));
    EXPECT_EQ(selectedFile(), L"B.WWP");
    // A single-selection list has no count of selected entries; a multiple one would have two.
    EXPECT_EQ(SendMessageW(file1(), LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_TRUE(openCalls.empty());
}

TEST_F(OpenDialogTest, EveryShowingStartsAfreshOnTheCurrentDirectory) {
    showChooser();
    ASSERT_TRUE(doubleClickEntry(dir1(), L"nested"));
    ASSERT_TRUE(clickEntry(file1(), L"n.wwp"));
    chooseDrive(systemDriveText());
    click(design::Command2);
    ASSERT_FALSE(chooser->isLoaded());
    // Moving the lists never moves the process.
    wchar_t current[MAX_PATH + 1]{};
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    EXPECT_EQ(std::filesystem::canonical(current).wstring(), tree.root());

    showChooser();
    EXPECT_EQ(highlightedText(), treeFolderText());
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
    EXPECT_EQ(selectedFile(), L"");
    EXPECT_EQ(chosenDrive(), treeDriveText());
    EXPECT_EQ(GetFocus(), file1());
}

TEST_F(OpenDialogTest, MovingToADriveGoesToItsCurrentDirectoryOrItsRoot) {
    const CurrentDirectory inNested(tree.path(L"nested"));
    MessageBoxAnswerer answerer;
    showChooser();
    ASSERT_EQ(chosenDrive(), treeDriveText());
    ASSERT_EQ(highlightedText(), L"nested");

    // The current directory lies on the deeper drive, so the system drive opens at its root.
    chooseDrive(systemDriveText());
    EXPECT_EQ(highlightedRow(), 0);
    EXPECT_EQ(highlightedText(), systemRoot());

    chooseDrive(treeDriveText());
    EXPECT_EQ(highlightedText(), L"nested");
    EXPECT_EQ(entryTexts(file1()), Texts{L"n.wwp"});
    EXPECT_TRUE(answerer.boxes().empty());
}

TEST_F(OpenDialogTest, UnreadableDriveIsReportedAndTheOtherListsStay) {
    MessageBoxAnswerer answerer;
    showChooser();
    ASSERT_TRUE(doubleClickEntry(dir1(), L"nested"));
    ASSERT_TRUE(clickEntry(file1(), L"n.wwp"));
    ASSERT_TRUE(clickEntry(dir1(), L"inner"));
    const Texts directoriesBefore = entryTexts(dir1());
    const int highlightBefore = highlightedRow();

    chooseDrive(emptyDriveText());

    ASSERT_EQ(answerer.boxes().size(), 1u);
    const auto& box = answerer.boxes().front();
    EXPECT_EQ(box.title, L"Error");
    EXPECT_EQ(box.text, L"No disk was found in Drive a:");
    EXPECT_EQ(box.owner, chooser->window());
    EXPECT_FALSE(box.showsIcon);
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});

    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_EQ(chosenDrive(), emptyDriveText());
    EXPECT_EQ(entryTexts(dir1()), directoriesBefore);
    EXPECT_EQ(highlightedRow(), highlightBefore);
    EXPECT_EQ(entryTexts(file1()), Texts{L"n.wwp"});
    EXPECT_EQ(selectedFile(), L"n.wwp");
    EXPECT_TRUE(openCalls.empty());

    // The same drive again is no change; a readable one brings the lists back in step.
    chooseDrive(emptyDriveText());
    EXPECT_EQ(answerer.boxes().size(), 1u);
    chooseDrive(treeDriveText());
    EXPECT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(highlightedText(), treeFolderText());
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
}

// Activates the window it is posted, as the system does when it hands the activation on.
class Activator {
public:
    Activator()
        : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure));
    }
    ~Activator() { DestroyWindow(window_); }
    Activator(const Activator&) = delete;
    Activator& operator=(const Activator&) = delete;

    // Activates `target` once the messages already queued have been delivered.
    void activateLater(HWND target) const {
        PostMessageW(window_, WM_APP, 0, reinterpret_cast<LPARAM>(target));
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            SetForegroundWindow(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_;
};

// The box takes the focus while it is up. Once it is closed, the chooser has it back on the
// drive list, where the user was choosing, even when the system handed the activation to
// another window meanwhile, as Wine can do with the main window behind the box.
TEST_F(OpenDialogTest, AfterTheNoDiskBoxTheFocusIsBackOnTheDriveList) {
    const HWND main = mainWindow().window();
    const Activator activator;
    // The main window is activated while the box is up, before the box is answered.
    MessageBoxAnswerer answerer([&] {
        activator.activateLater(main);
        return std::wstring();
    });
    showChooser();
    SetFocus(drive1());
    ASSERT_EQ(GetFocus(), drive1());

    // The next drive down is the one without a disk, chosen by the keyboard.
    pressKey(drive1(), VK_DOWN);

    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(GetActiveWindow(), chooser->window());
    EXPECT_EQ(GetFocus(), drive1());
}

// Another window taking the activation and handing it back leaves the focus where it was.
TEST_F(OpenDialogTest, FocusIsBackWhereItWasWhenActivatedAgain) {
    const UniqueWindow other(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(other);
    showChooser();
    for (const HWND focus : {dir1(), control(design::Command2), drive1()}) {
        SetFocus(focus);
        ASSERT_EQ(GetFocus(), focus);
        SetActiveWindow(other.get());
        processPendingMessages();
        ASSERT_EQ(GetActiveWindow(), other.get());
        SetActiveWindow(chooser->window());
        processPendingMessages();
        EXPECT_EQ(GetFocus(), focus);
    }
}

TEST_F(OpenDialogTest, ShowingItAgainWhileItIsLoadedMakesNoSecondOne) {
    showOpenDialog();
    processPendingMessages();
    const HWND first = openDialogWindow();
    ASSERT_NE(first, nullptr);
    showOpenDialog();
    processPendingMessages();
    EXPECT_EQ(openDialogWindow(), first);
    int choosers = 0;
    for (HWND window = FindWindowExW(nullptr, nullptr, L"Tombwright.openDialog", nullptr);
         window != nullptr;
         window = FindWindowExW(nullptr, window, L"Tombwright.openDialog", nullptr)) {
        ++choosers;
    }
    EXPECT_EQ(choosers, 1);
    // Modeless: the main window stays usable beside it.
    EXPECT_TRUE(IsWindowEnabled(mainWindow().window()));
}

} // namespace
