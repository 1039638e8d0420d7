// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/shared/support/fixed_drive_source.h"
#include "tests/windows/win32/chooser/chooser_fixtures.h"
#include "tests/windows/win32/support/message_box_answerer.h"
#include "tests/windows/win32/support/message_pump.h"
#include "windows/win32/chooser/open_dialog.h"
#include "windows/win32/form1.h"
#include "windows/win32/form_instances.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace tombwright::win32;
using namespace tombwright::win32::testing;
using tombwright::testing::MessageBoxAnswerer;
using tombwright::testing::pressKey;
using tombwright::testing::processPendingMessages;
namespace design = tombwright::win32::openDialogDesign;

namespace {

using Texts = std::vector<std::wstring>;

// One call of the chooser's callback. The strings are copies, because the callback receives views
// that need not outlive the call, and chooserStillLoaded is sampled during the call itself.
struct OpenCall {
    std::wstring daDir;
    std::wstring daFile;
    bool chooserStillLoaded = false;
};

// The dpi the tests' screen has: 96 unless the run says otherwise.
UINT expectedDpi() {
    const char* dpi = std::getenv("TOMBWRIGHT_EXPECTED_DPI");
    return dpi ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

// Scales a design measure to the tests' dpi. MulDiv rounds to the nearest whole number: 303 pixels
// at 144 dpi are 454.5, which gives 455.
int atDpi(int pixelsAt96) {
    return MulDiv(pixelsAt96, static_cast<int>(expectedDpi()), 96);
}

RECT placeInClient(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    // GetWindowRect answers in screen coordinates. A null source window stands for the screen, and
    // the rectangle is converted as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW fontOf(HWND control) {
    // Zeroed first, so that if the control has no font of its own and GetObjectW fails, the face
    // name is empty and a comparison fails instead of reading garbage.
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof(font), &font);
    return font;
}

std::wstring windowText(HWND window) {
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    return text;
}

// Gives each test a fresh tree of team files and a record of the callback's calls. A test first
// calls showChooser; the accessors below it read the live controls through chooser, which is null
// until then.
class OpenDialogTest : public ::testing::Test {
protected:
    TeamTree tree;
    // Follows tree because it is initialised from the tree's root; in reverse order of destruction
    // it also ends before the tree does.
    std::unique_ptr<CurrentDirectoryScope> inTree =
        std::make_unique<CurrentDirectoryScope>(tree.root());
    std::vector<OpenCall> openCalls;
    // Declared after openCalls, which its callback appends to, so the vector outlives the chooser.
    std::unique_ptr<openDialog> chooser;

    // The first three characters of a drive-letter path: "C:\Temp\x" gives "C:\". The tree must
    // therefore lie on a lettered drive, not on a network share.
    std::wstring systemRoot() const { return tree.root().substr(0, 3); }
    std::wstring systemDriveText() const { return L"c: [SYSTEM]"; }
    std::wstring treeDriveText() const { return L"t: [TEAMS]"; }
    std::wstring emptyDriveText() const { return L"a:"; }

    void TearDown() override {
        // The fixture's own chooser goes first, then any form opened through the shared functions,
        // such as showOpenDialog. Pumping last handles messages that the closing left queued, so
        // they do not reach the next test.
        chooser.reset();
        unloadAllForms();
        processPendingMessages();
    }

    // Builds a new chooser on every call and replaces the one before it, so a second call in a
    // test is a new object and not the old one shown again.
    void showChooser() {
        // The first two roots overlap: the tree's root lies below the system root, so a path in
        // the tree fits both drives and the tests expect the longer root to win. The third root is
        // a path in the tree that stands for a drive without a disk.
        std::vector<tombwright::windows::DriveEntry> drives{
            {systemDriveText(), systemRoot()},
            {treeDriveText(), tree.root()},
            {emptyDriveText(), tree.path(L"no-disk")},
        };
        chooser = std::make_unique<openDialog>(
            [this](std::wstring_view daDir, std::wstring_view daFile) {
                // isLoaded is read here because only this moment shows whether the chooser had
                // already gone when it handed on the file. The null check covers a call made while
                // no chooser is held.
                openCalls.push_back(
                    {std::wstring(daDir), std::wstring(daFile), chooser && chooser->isLoaded()});
            },
            std::make_unique<tombwright::windows::testing::FixedDriveSource>(std::move(drives)));
        chooser->show();
        processPendingMessages();
    }

    HWND control(design::ControlId id) const { return chooser->control(id); }
    HWND file1() const { return control(design::File1); }
    HWND dir1() const { return control(design::Dir1); }
    HWND drive1() const { return control(design::Drive1); }
    int highlightedRow() const {
        return static_cast<int>(SendMessageW(dir1(), LB_GETCURSEL, 0, 0));
    }
    // With nothing highlighted the row is -1, which becomes a huge index, so at() throws and the
    // test fails rather than reading outside the vector.
    std::wstring highlightedText() const { return entryTexts(dir1()).at(highlightedRow()); }
    std::wstring selectedFile() const {
        const auto row = SendMessageW(file1(), LB_GETCURSEL, 0, 0);
        return row == LB_ERR ? L"" : entryTexts(file1()).at(static_cast<std::size_t>(row));
    }
    std::wstring chosenDrive() const {
        const auto row = SendMessageW(drive1(), CB_GETCURSEL, 0, 0);
        wchar_t text[128]{};
        SendMessageW(drive1(), CB_GETLBTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
        return row == CB_ERR ? L"" : text;
    }
    Texts subdirectories() const {
        const Texts all = entryTexts(dir1());
        // Takes every entry below the highlighted row. These are the open directory's subfolders
        // only while that directory is the highlighted one; after a single click on another entry
        // they are just the rows that follow it. With no highlight, row -1 makes this the whole
        // list.
        return Texts(all.begin() + highlightedRow() + 1, all.end());
    }
    // What the drive list sends its parent when the user picks an entry.
    void chooseDrive(const std::wstring& text) {
        // A start index of -1 searches the whole list from its first entry.
        const auto row = SendMessageW(drive1(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.c_str()));
        // A failed ASSERT leaves only this helper, and the calling test carries on with the old
        // drive still chosen.
        ASSERT_NE(row, CB_ERR) << "no drive " << std::string(text.begin(), text.end());
        // CB_SETCURSEL sends no notification to the parent, so without the WM_COMMAND that follows
        // the chooser would never learn of the change.
        SendMessageW(drive1(), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageW(chooser->window(), WM_COMMAND, MAKEWPARAM(design::Drive1, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(drive1()));
        processPendingMessages();
    }
    void click(design::ControlId button) {
        // BM_CLICK makes the button notify its parent as a real click does, so the chooser's own
        // handler runs.
        SendMessageW(control(button), BM_CLICK, 0, 0);
        processPendingMessages();
    }
};

TEST_F(OpenDialogTest, WindowIsAFixedDialogOffTheTaskBar) {
    showChooser();
    const HWND window = chooser->window();
    EXPECT_EQ(windowText(window), L"Select Your Team File");
    RECT client{};
    GetClientRect(window, &client);
    // The client area is measured, not the whole window, because the thickness of frame and
    // caption depends on the system's settings.
    EXPECT_EQ(client.right, atDpi(303));
    EXPECT_EQ(client.bottom, atDpi(241));

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the masked value must equal
    // both; a test for non-zero would accept a mere border.
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    // Without an owner, only a tool window stays off the task bar.
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_NE(extended & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(extended & WS_EX_APPWINDOW, 0u);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(OpenDialogTest, WindowIsCentredOnTheScreen) {
    showChooser();
    RECT frame{};
    GetWindowRect(chooser->window(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(chooser->window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The sum of two opposite edges is twice the centre, so a tolerance of 2 allows the centre one
    // pixel of rounding. On a work area from 0 to 1920, a frame 309 wide at 805 ends at 1114: the
    // sums are 1919 and 1920, which passes.
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
}

struct ControlCase {
    const char* name;
    design::ControlId id;
    RECT placeAt96;
    const wchar_t* face;
};

// Parameters come from WithParamInterface because OpenDialogTest already derives from Test;
// TestWithParam would add a second Test base.
class OpenDialogPlaces : public OpenDialogTest,
                         public ::testing::WithParamInterface<ControlCase> {};

TEST_P(OpenDialogPlaces, ControlSitsWhereDesignedInItsFont) {
    const ControlCase& row = GetParam();
    showChooser();
    const RECT place = placeInClient(control(row.id));
    EXPECT_EQ(place.left, atDpi(row.placeAt96.left));
    EXPECT_EQ(place.top, atDpi(row.placeAt96.top));
    // The row's right and bottom hold a width and a height, so they are compared with differences
    // of edges, not with the edges themselves.
    EXPECT_EQ(place.right - place.left, atDpi(row.placeAt96.right));
    EXPECT_EQ(place.bottom - place.top, atDpi(row.placeAt96.bottom));
    const LOGFONTW font = fontOf(control(row.id));
    EXPECT_STREQ(font.lfFaceName, row.face);
    // A negative lfHeight gives the height of the characters without internal leading. For 8.25
    // points this is 8.25 * 96 / 72 = 11, so -11 at 96 dpi, and 13.75, rounded to -14, at 120 dpi.
    EXPECT_EQ(font.lfHeight, -static_cast<LONG>(std::lround(8.25 * expectedDpi() / 72.0)));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_TRUE(IsWindowVisible(control(row.id)));
    EXPECT_TRUE(IsWindowEnabled(control(row.id)));
}

// Left, top, width and height in pixels at 96 dpi.
INSTANTIATE_TEST_SUITE_P(
    Controls, OpenDialogPlaces,
    ::testing::Values(ControlCase{"File1", design::File1, {152, 0, 153, 214}, L"Verdana"},
                      ControlCase{"Dir1", design::Dir1, {0, 0, 153, 186}, L"Verdana"},
                      ControlCase{"Command1", design::Command1, {0, 216, 153, 25}, L"Verdana"},
                      ControlCase{"Command2", design::Command2, {152, 216, 151, 25}, L"Verdana"},
                      ControlCase{"Drive1", design::Drive1, {0, 192, 153, 21}, L"MS Sans Serif"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenDialogTest, ButtonsReadOpenAndCancelAndNeitherIsTheDefault) {
    showChooser();
    EXPECT_EQ(windowText(control(design::Command1)), L"Open");
    EXPECT_EQ(windowText(control(design::Command2)), L"Cancel");
    for (const auto id : {design::Command1, design::Command2}) {
        const auto style = GetWindowLongPtrW(control(id), GWL_STYLE);
        // The button type is a number held in the low bits of the style, not a flag, so it has to
        // be masked out before it is compared.
        EXPECT_NE(style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    }
}

class OpenDialogListColours : public OpenDialogTest,
                              public ::testing::WithParamInterface<design::ControlId> {};

TEST_P(OpenDialogListColours, ListIsLightGreyOnBlack) {
    showChooser();
    // The colours are asked for by sending the message that a list box sends its parent before
    // painting. The parent sets text and background colour on the device context and returns the
    // fill brush, so a memory context is enough and nothing needs to be painted.
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(chooser->window(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(control(GetParam()))));
    LOGBRUSH fill{};
    // GetObjectW returns 0 for a null brush, which stops the test before it reads the empty
    // LOGBRUSH, whose zero colour would look like the expected black.
    ASSERT_NE(GetObjectW(brush, sizeof(fill), &fill), 0);
    EXPECT_EQ(fill.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(224, 224, 224));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 0));
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Lists, OpenDialogListColours,
                         ::testing::Values(design::File1, design::Dir1), [](const auto& row) {
                             return std::string(row.param == design::File1 ? "File1" : "Dir1");
                         });

TEST_F(OpenDialogTest, DriveListKeepsThePlatformColours) {
    showChooser();
    HDC dc = CreateCompatibleDC(nullptr);
    // A marker colour that is not the light grey: finding the grey afterwards would mean that the
    // chooser coloured the drive list too. The message is the same as for the other lists, so only
    // the control handle tells them apart.
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(chooser->window(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(drive1()));
    EXPECT_NE(GetTextColor(dc), RGB(224, 224, 224));
    DeleteDC(dc);
}

TEST_F(OpenDialogTest, TabWalksFromTheFileListRoundTheControls) {
    showChooser();
    ASSERT_EQ(GetFocus(), file1());
    // Five presses make a full circle, each starting from the control the one before it reached,
    // so the walk ends where it began.
    for (const auto next :
         {design::Dir1, design::Command1, design::Command2, design::Drive1, design::File1}) {
        pressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), next);
    }
}

TEST_F(OpenDialogTest, StartsOnTheCurrentDirectoryWithItsTeamFiles) {
    showChooser();
    // The highlighted entry is the last part of the path: for "C:\Temp\teams" the text after the
    // last backslash is "teams".
    EXPECT_EQ(highlightedText(), tree.root().substr(tree.root().find_last_of(L'\\') + 1));
    EXPECT_EQ(entryTexts(dir1()).front(), systemRoot());
    // The directory named folder.wwp belongs here and not among the files, in spite of its ending.
    // Sorting ignores case: by character code "Zeta" would come before "folder.wwp", and "B.WWP"
    // before "a.wwp".
    EXPECT_EQ(subdirectories(), (Texts{L"folder.wwp", L"hidden", L"nested", L"Zeta"}));
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
    EXPECT_EQ(selectedFile(), L"");
    EXPECT_EQ(chosenDrive(), treeDriveText());
}

// The leftmost column in `row` of `picture` that differs from the row's right edge, which is
// background; -1 for a row of background only.
int firstDrawnColumn(HDC picture, const RECT& row) {
    const int middle = (row.top + row.bottom) / 2;
    // The background is sampled from the row itself, so this also works for the highlighted row,
    // whose fill differs from the others.
    const COLORREF background = GetPixel(picture, row.right - 2, middle);
    // Columns form the outer loop, so the first differing pixel found is in the leftmost drawn
    // column, whatever its height in the row.
    for (int x = row.left; x < row.right - 2; ++x) {
        for (int y = row.top; y < row.bottom; ++y) {
            if (GetPixel(picture, x, y) != background) {
                return x;
            }
        }
    }
    return -1;
}

TEST_F(OpenDialogTest, DirectoryListDrawsAStaircaseInLightGreyOnBlack) {
    // Must come before showChooser, since the chooser starts on the current directory. In nested,
    // the list ends with nested itself and its single folder.
    ASSERT_TRUE(SetCurrentDirectoryW(tree.path(L"nested").c_str()));
    showChooser();
    RECT client{};
    GetClientRect(dir1(), &client);
    HDC screen = GetDC(nullptr);
    HDC picture = CreateCompatibleDC(screen);
    // Made to match the screen and not the memory context: a new memory context holds a monochrome
    // bitmap, and a canvas matching that would lose the colours under test.
    HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(picture, canvas);
    // Has the list draw itself into the bitmap, so the result does not depend on other windows
    // covering it on the screen.
    SendMessageW(dir1(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture),
                 PRF_CLIENT | PRF_ERASEBKGND);

    const int current = highlightedRow();
    const int count = static_cast<int>(entryTexts(dir1()).size());
    ASSERT_EQ(count, current + 2) << "nested holds one folder";
    std::vector<int> indents;
    bool lightGreyText = false;
    for (int row = 0; row < count; ++row) {
        RECT item{};
        SendMessageW(dir1(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        // A row below the client area would not be in the bitmap, and its pixels could not be
        // read.
        ASSERT_LE(item.bottom, client.bottom) << "every entry is in view";
        indents.push_back(firstDrawnColumn(picture, item));
        // The highlighted row is left out because its highlight colours are not the list's plain
        // light grey on black.
        if (row != current) {
            EXPECT_EQ(GetPixel(picture, item.right - 2, (item.top + item.bottom) / 2), RGB(0, 0, 0))
                << "row " << row;
            for (int x = item.left; x < item.right && !lightGreyText; ++x) {
                for (int y = item.top; y < item.bottom && !lightGreyText; ++y) {
                    const COLORREF pixel = GetPixel(picture, x, y);
                    // Smoothed glyph edges blend the text with black, so a bright pixel with three
                    // equal channels is enough. Requiring equal channels keeps the tinted edges of
                    // subpixel smoothing from counting as grey.
                    lightGreyText = GetRValue(pixel) >= 200 &&
                                    GetRValue(pixel) == GetGValue(pixel) &&
                                    GetGValue(pixel) == GetBValue(pixel);
                }
            }
        }
    }
    // Below the last entry: nothing but the list's black.
    EXPECT_EQ(GetPixel(picture, client.right - 2, client.bottom - 2), RGB(0, 0, 0));
    EXPECT_TRUE(lightGreyText);
    // Each entry one step further right than the one above: the ancestors, the open folder, and
    // its subfolder under it.
    for (int row = 1; row < count; ++row) {
        // Comparing differences cancels whatever left margin all the rows share. One step is 8
        // pixels at 96 dpi and 12 at 144.
        EXPECT_EQ(indents[static_cast<std::size_t>(row)] -
                      indents[static_cast<std::size_t>(row - 1)],
                  atDpi(8))
            << "row " << row;
    }
    // The old bitmap is selected back first, because a bitmap cannot be deleted while a device
    // context still holds it.
    SelectObject(picture, previous);
    DeleteObject(canvas);
    DeleteDC(picture);
}

// One gesture on a directory entry and the lists it leaves. The gesture text must be "click",
// "Enter" or "double click": the test compares the last two and treats anything else as a single
// click. subdirectoriesAfter lists whatever stands below the highlighted row.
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
    } else {
        ASSERT_TRUE(clickEntry(dir1(), row.entry));
        // Enter acts on the highlighted entry, so the click above has to come first; for the plain
        // "click" case that click is the whole gesture.
        if (gesture == "Enter") {
            pressKey(dir1(), VK_RETURN);
        }
    }
    // Holds for every gesture: a click moves the highlight to the entry, and opening it makes it
    // the current directory, which is highlighted too.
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
                    // Highlighting moves nothing: the tree's folders and files stay listed
                    // under the highlighted entry's former siblings.
                    {L"Zeta"},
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
    // Looks for the first folder below the root on the way to the tree: in "C:\Temp\x" the next
    // backslash is at 7, so 4 characters from position 3 give "Temp". If there is no further
    // backslash, the count is huge and substr takes the rest.
    EXPECT_NE(entryIndex(dir1(), tree.root().substr(3, tree.root().find(L'\\', 3) - 3)), -1);
}

// A way of opening, written as steps that run in order. Every step except "Open" is a verb
// followed by the name of an entry. directoryUnderTree carries its own trailing backslash, or is
// empty for the tree's root.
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
        // The name is what follows the last space, so "double click B.WWP" gives "B.WWP"; an entry
        // with a space in its name cannot be used in a step. "Open" has no space, and npos + 1
        // wraps to 0, which takes the whole word, unused there.
        const std::string name = step.substr(step.find_last_of(' ') + 1);
        const std::wstring entry(name.begin(), name.end());
        // Case matters: "Open" presses the button, while "open " opens a directory. The verbs
        // "select" and "double click" act on the file list, "highlight" and "open" on the
        // directory list.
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
    // The directory is handed on with a closing backslash: the tree's root plus "\" for an empty
    // row, or plus "\nested\" for a subfolder.
    EXPECT_EQ(openCalls[0].daDir, tree.root() + L'\\' + row.directoryUnderTree);
    EXPECT_EQ(openCalls[0].daFile, row.file);
    // The chooser must be unloaded before it calls back, not just by the time the test looks.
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
    // A root already ends in a backslash and the chooser adds one regardless, so "C:\" is handed
    // on as "C:\\", with two backslashes at the end.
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
    // The handle is taken before closing, so that IsWindow can be asked afterwards about the very
    // window that was shown.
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

struct KeyCase {
    const char* name;
    design::ControlId control;
    UINT key;
};

class OpenDialogKeys : public OpenDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OpenDialogKeys, EnterAndEscapePressNoButton) {
    const KeyCase& row = GetParam();
    showChooser();
    // A file is selected, so a key bound to "Open" would have something to hand on.
    ASSERT_TRUE(clickEntry(file1(), L"a.wwp"));
    // The key is sent with the focus on the control under test, since what Enter or Escape does
    // can depend on the focused control.
    SetFocus(control(row.control));
    pressKey(control(row.control), row.key);

    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_TRUE(IsWindowVisible(chooser->window()));
    EXPECT_TRUE(openCalls.empty());
    EXPECT_EQ(selectedFile(), L"a.wwp");
    // Enter on the directory list, too, leaves the starting directory highlighted, because it
    // opens the entry that is already open.
    EXPECT_EQ(highlightedText(), tree.root().substr(tree.root().find_last_of(L'\\') + 1));
}

// Builds every pair of control and key, five times two. KeyCase keeps a bare pointer to its name,
// so the strings live in a static vector that outlasts the function and the test run's use of
// them.
std::vector<KeyCase> keyCases() {
    static const std::vector<std::pair<design::ControlId, const char*>> controls{
        {design::File1, "File1"},
        {design::Dir1, "Dir1"},
        {design::Command1, "Command1"},
        {design::Command2, "Command2"},
        {design::Drive1, "Drive1"}};
    static std::vector<std::string> names;
    std::vector<KeyCase> cases;
    // Room for all the names has to be set aside before the first c_str() is taken. If the vector
    // grew, its strings would move, and short ones keep their characters inside the object, so
    // earlier pointers would dangle.
    names.reserve(controls.size() * 2);
    for (const auto& [id, controlName] : controls) {
        for (const auto& [key, keyName] : {std::pair{VK_ESCAPE, "Escape"}, {VK_RETURN, "Enter"}}) {
            // Gives names such as "EscapeInFile1": unique, and made only of letters and digits as
            // GoogleTest requires.
            names.push_back(std::string(keyName) + "In" + controlName);
            cases.push_back({names.back().c_str(), id, static_cast<UINT>(key)});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Controls, OpenDialogKeys, ::testing::ValuesIn(keyCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenDialogTest, SingleClickOnAFileOnlySelectsIt) {
    showChooser();
    ASSERT_TRUE(clickEntry(file1(), L"B.WWP"));
    EXPECT_EQ(selectedFile(), L"B.WWP");
    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_TRUE(openCalls.empty());
}

TEST_F(OpenDialogTest, EveryShowingStartsAfreshOnTheCurrentDirectory) {
    showChooser();
    // Directory, file and drive are all moved away from their starting state, so anything carried
    // over to the second showing would be seen.
    ASSERT_TRUE(doubleClickEntry(dir1(), L"nested"));
    ASSERT_TRUE(clickEntry(file1(), L"n.wwp"));
    chooseDrive(systemDriveText());
    click(design::Command2);
    ASSERT_FALSE(chooser->isLoaded());
    // Moving the lists never moves the process.
    wchar_t current[MAX_PATH + 1]{};
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(canonicalPath(current), tree.root());

    showChooser();
    EXPECT_EQ(highlightedText(), tree.root().substr(tree.root().find_last_of(L'\\') + 1));
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
    EXPECT_EQ(selectedFile(), L"");
    EXPECT_EQ(chosenDrive(), treeDriveText());
    EXPECT_EQ(GetFocus(), file1());
}

TEST_F(OpenDialogTest, MovingToADriveGoesToItsCurrentDirectoryOrItsRoot) {
    // Ends with the test body and so before TearDown and the fixture's own scope, which keeps the
    // two scopes properly nested.
    const CurrentDirectoryScope inNested(tree.path(L"nested"));
    MessageBoxAnswerer answerer;
    showChooser();
    ASSERT_EQ(chosenDrive(), treeDriveText());
    ASSERT_EQ(highlightedText(), L"nested");

    // The current directory lies on the deeper drive, so the system drive opens at its root.
    chooseDrive(systemDriveText());
    EXPECT_EQ(highlightedRow(), 0);
    EXPECT_EQ(highlightedText(), systemRoot());

    chooseDrive(treeDriveText());
    // The tree drive comes back at nested and not at its root, because the process's current
    // directory lies on that drive.
    EXPECT_EQ(highlightedText(), L"nested");
    EXPECT_EQ(entryTexts(file1()), Texts{L"n.wwp"});
    EXPECT_TRUE(answerer.boxes().empty());
}

TEST_F(OpenDialogTest, UnreadableDriveIsReportedAndTheOtherListsStay) {
    MessageBoxAnswerer answerer;
    showChooser();
    ASSERT_TRUE(doubleClickEntry(dir1(), L"nested"));
    ASSERT_TRUE(clickEntry(file1(), L"n.wwp"));
    // The highlight now differs from the open directory and a file is selected, so a reload of
    // either list would be noticed even if it showed the same entries.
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
    // The drive list stays on the unreadable drive while the other two lists still show the old
    // one, so for now they disagree on purpose.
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
    // Returning to the tree drive opens the process's current directory, the tree's root. The
    // earlier visit to nested happened only in the lists and is not remembered.
    EXPECT_EQ(highlightedText(), tree.root().substr(tree.root().find_last_of(L'\\') + 1));
    EXPECT_EQ(entryTexts(file1()), (Texts{L"a.wwp", L"B.WWP", L"readonly.wwp"}));
}

TEST_F(OpenDialogTest, ShowingItAgainWhileItIsLoadedMakesNoSecondOne) {
    // Goes through the shared function instead of showChooser, so the fixture's chooser stays null
    // and unloadAllForms in TearDown does the closing.
    showOpenDialog();
    processPendingMessages();
    const HWND first = openDialogWindow();
    ASSERT_NE(first, nullptr);
    showOpenDialog();
    processPendingMessages();
    EXPECT_EQ(openDialogWindow(), first);
    int choosers = 0;
    // With a null parent the search covers top-level windows, and each round goes on after the
    // window found last until none is left. Counting by class would also find a second chooser
    // that openDialogWindow does not report.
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
