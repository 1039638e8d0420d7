// SPDX-License-Identifier: GPL-3.0-or-later
// How the chooser looks and takes the keyboard: its window, its controls' places, fonts and
// colours, the directory list's drawing, the tab order and the keys that press nothing.
#include "tests/support/row_name.h"
#include "tests/ui/win32/chooser/open_dialog_fixture.h"
#include "tests/ui/win32/support/message_pump.h"
#include "tests/ui/win32/support/window_pixels.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tombwright::ui::win32;
using namespace tombwright::testing;
namespace design = tombwright::ui::win32::openDialogDesign;

namespace {

// Rows print as their names.
using tombwright::testing::PrintTo;

RECT placeInClient(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW fontOf(HWND control) {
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

TEST_F(OpenDialogTest, WindowIsAFixedDialogOffTheTaskBar) {
    showChooser();
    const HWND window = chooser->window();
    EXPECT_EQ(windowText(window), L"Select Your Team File");
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, atDpi(303));
    EXPECT_EQ(client.bottom, atDpi(241));

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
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
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
}

struct ControlCase {
    const char* name;
    design::ControlId id;
    RECT placeAt96;
    const wchar_t* face;
};

class OpenDialogPlaces : public OpenDialogTest,
                         public ::testing::WithParamInterface<ControlCase> {};

// Where the control lies and what font it shows on a screen of `dpi`.
void expectDesignedAt(HWND control, const ControlCase& row, UINT dpi) {
    const auto scaled = [dpi](int pixelsAt96) {
        return MulDiv(pixelsAt96, static_cast<int>(dpi), 96);
    };
    const RECT place = placeInClient(control);
    EXPECT_EQ(place.left, scaled(row.placeAt96.left));
    EXPECT_EQ(place.top, scaled(row.placeAt96.top));
    EXPECT_EQ(place.right - place.left, scaled(row.placeAt96.right));
    EXPECT_EQ(place.bottom - place.top, scaled(row.placeAt96.bottom));
    const LOGFONTW font = fontOf(control);
    EXPECT_STREQ(font.lfFaceName, row.face);
    EXPECT_EQ(font.lfHeight, -static_cast<LONG>(std::lround(8.25 * dpi / 72.0)));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

TEST_P(OpenDialogPlaces, ControlSitsWhereDesignedInItsFont) {
    const ControlCase& row = GetParam();
    showChooser();
    expectDesignedAt(control(row.id), row, expectedDpi());
    EXPECT_TRUE(IsWindowVisible(control(row.id)));
    EXPECT_TRUE(IsWindowEnabled(control(row.id)));
}

// Left, top, width and height in pixels at 96 dpi.
const ControlCase designedControls[] = {
    {"File1", design::File1, {152, 0, 153, 214}, L"Verdana"},
    {"Dir1", design::Dir1, {0, 0, 153, 186}, L"Verdana"},
    {"Command1", design::Command1, {0, 216, 153, 25}, L"Verdana"},
    {"Command2", design::Command2, {152, 216, 151, 25}, L"Verdana"},
    {"Drive1", design::Drive1, {0, 192, 153, 21}, L"Microsoft Sans Serif"},
};

INSTANTIATE_TEST_SUITE_P(Controls, OpenDialogPlaces, ::testing::ValuesIn(designedControls),
                         [](const auto& row) { return std::string(row.param.name); });

// The drive list's face is drawn at the height asked for at any dpi, as a bitmap face such as
// the classic MS Sans Serif is not: its sizes stop at a few, and a high dpi falls between them.
TEST_F(OpenDialogTest, DriveListFontScalesWithTheDpi) {
    showChooser();
    const auto font = reinterpret_cast<HFONT>(SendMessageW(drive1(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW asked{};
    GetObjectW(font, sizeof asked, &asked);
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), TMPF_VECTOR | TMPF_TRUETYPE)
        << "a bitmap face";
    // A negative height asks for the characters' height, the cell without its leading.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -asked.lfHeight);
}

TEST_F(OpenDialogTest, MovingToAScreenOfAnotherDpiScalesTheDesign) {
    showChooser();
    const UINT dpi = expectedDpi() * 3 / 2;
    RECT suggested{};
    GetWindowRect(chooser->window(), &suggested);
    SendMessageW(chooser->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    for (const ControlCase& row : designedControls) {
        SCOPED_TRACE(row.name);
        expectDesignedAt(control(row.id), row, dpi);
    }
    RECT client{};
    GetClientRect(chooser->window(), &client);
    // The frame around the client area is measured at the window's own dpi, which has not
    // changed; the client area is what the design fixes.
    EXPECT_EQ(client.right, MulDiv(303, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom, MulDiv(241, static_cast<int>(dpi), 96));
}

TEST_F(OpenDialogTest, ButtonsReadOpenAndCancelAndNeitherIsTheDefault) {
    showChooser();
    EXPECT_EQ(windowText(control(design::Command1)), L"Open");
    EXPECT_EQ(windowText(control(design::Command2)), L"Cancel");
    for (const auto id : {design::Command1, design::Command2}) {
        const auto style = GetWindowLongPtrW(control(id), GWL_STYLE);
        EXPECT_NE(style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    }
}

class OpenDialogListColours : public OpenDialogTest,
                              public ::testing::WithParamInterface<design::ControlId> {};

TEST_P(OpenDialogListColours, ListIsLightGreyOnBlack) {
    showChooser();
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(chooser->window(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(control(GetParam()))));
    LOGBRUSH fill{};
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
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(chooser->window(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(drive1()));
    EXPECT_NE(GetTextColor(dc), RGB(224, 224, 224));
    DeleteDC(dc);
}

TEST_F(OpenDialogTest, TabWalksFromTheFileListRoundTheControls) {
    showChooser();
    ASSERT_EQ(GetFocus(), file1());
    for (const auto next :
         {design::Dir1, design::Command1, design::Command2, design::Drive1, design::File1}) {
        pressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), next);
    }
}

// The leftmost column in `row` of `picture` that differs from the row's right edge, which is
// background; -1 for a row of background only.
int firstDrawnColumn(HDC picture, const RECT& row) {
    const int middle = (row.top + row.bottom) / 2;
    const COLORREF background = GetPixel(picture, row.right - 2, middle);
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
    ASSERT_TRUE(SetCurrentDirectoryW(tree.path(L"nested").c_str()));
    showChooser();
    RECT client{};
    GetClientRect(dir1(), &client);
    HDC screen = GetDC(nullptr);
    HDC picture = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(picture, canvas);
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
        ASSERT_LE(item.bottom, client.bottom) << "every entry is in view";
        indents.push_back(firstDrawnColumn(picture, item));
        if (row != current) {
            EXPECT_EQ(GetPixel(picture, item.right - 2, (item.top + item.bottom) / 2), RGB(0, 0, 0))
                << "row " << row;
            for (int x = item.left; x < item.right && !lightGreyText; ++x) {
                for (int y = item.top; y < item.bottom && !lightGreyText; ++y) {
                    const COLORREF pixel = GetPixel(picture, x, y);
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
        EXPECT_EQ(indents[static_cast<std::size_t>(row)] -
                      indents[static_cast<std::size_t>(row - 1)],
                  atDpi(8))
            << "row " << row;
    }
    SelectObject(picture, previous);
    DeleteObject(canvas);
    DeleteDC(picture);
}

// Tabbed into, the directory list shows where the keyboard is: the dotted focus rectangle on its
// highlighted entry, as every list shows it.
TEST_F(OpenDialogTest, DirectoryListShowsAFocusCueWhenTabbedInto) {
    showChooser();
    ASSERT_EQ(GetFocus(), file1());
    pressKey(file1(), VK_TAB);
    ASSERT_EQ(GetFocus(), dir1());
    UpdateWindow(dir1());

    RECT entry{};
    SendMessageW(dir1(), LB_GETITEMRECT, static_cast<WPARAM>(highlightedRow()),
                 reinterpret_cast<LPARAM>(&entry));
    const tombwright::testing::WindowPixels shown(dir1(), entry);
    // The entry's own highlight, right of its text, against its edges.
    const COLORREF fill = shown.at(shown.width() - 4, shown.height() / 2);
    int marked = 0;
    for (int x = 0; x < shown.width(); ++x) {
        marked += shown.at(x, 0) != fill;
        marked += shown.at(x, shown.height() - 1) != fill;
    }
    EXPECT_GT(marked, shown.width() / 2) << "no focus rectangle on the entry's edges";
}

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
    SetFocus(control(row.control));
    pressKey(control(row.control), row.key);

    EXPECT_TRUE(chooser->isLoaded());
    EXPECT_TRUE(IsWindowVisible(chooser->window()));
    EXPECT_TRUE(openCalls.empty());
    EXPECT_EQ(selectedFile(), L"a.wwp");
    EXPECT_EQ(highlightedText(), treeFolderText());
}

std::vector<KeyCase> keyCases() {
    static const std::vector<std::pair<design::ControlId, const char*>> controls{
        {design::File1, "File1"},
        {design::Dir1, "Dir1"},
        {design::Command1, "Command1"},
        {design::Command2, "Command2"},
        {design::Drive1, "Drive1"}};
    static std::vector<std::string> names;
    std::vector<KeyCase> cases;
    names.reserve(controls.size() * 2);
    for (const auto& [id, controlName] : controls) {
        for (const auto& [key, keyName] : {std::pair{VK_ESCAPE, "Escape"}, {VK_RETURN, "Enter"}}) {
            names.push_back(std::string(keyName) + "In" + controlName);
            cases.push_back({names.back().c_str(), id, static_cast<UINT>(key)});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Controls, OpenDialogKeys, ::testing::ValuesIn(keyCases()),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
