// SPDX-License-Identifier: GPL-3.0-or-later
#include "graves/grave_list.h"
#include "tests/support/row_name.h"
#include "tests/ui/shared/support/design_places.h"
#include "tests/ui/win32/form1_probe.h"
#include "tests/ui/win32/support/message_box_answerer.h"
#include "tests/ui/win32/support/message_pump.h"
#include "tests/ui/win32/support/window_pixels.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/unique_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tombwright::testing {
namespace {

using testing::PrintTo;

using ui::win32::Form1Control;
using ui::win32::PixelRect;

// Checks the main window from within its own process, from its first appearance to its unloading.
// Form1Test loads the window before each test and unloads every form after it, so tests do not
// build on one another. Facts that hold for many controls sit in tables, and a parameterized
// fixture runs one test body per row. Tests that act on the window empty the message queue before
// they look at the outcome. Places, sizes and fonts are compared for the dpi that expectedDpi
// names, with figures for 96 and 144.
TEST_F(Form1Test, StartsWaitingForAFile) {
    EXPECT_EQ(textOf(form->window()), L"Tombwright - WWP");
    EXPECT_EQ(textOf(control(Form1Control::Combo1)), L"00 - Gravestone 1");
    // With no entry chosen the answer would be CB_ERR, which is -1.
    EXPECT_EQ(::SendMessageW(control(Form1Control::Combo1), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(statusText(), L"");
    EXPECT_EQ(textOf(control(Form1Control::Text1)), L"...");
    EXPECT_EQ(textOf(control(Form1Control::Text2)), L"");
    EXPECT_EQ(textOf(control(Form1Control::Text3)), L"");
    // Command1 stays disabled until openFile is called, and typing a path does not enable it; both
    // have tests of their own below.
    EXPECT_FALSE(::IsWindowEnabled(control(Form1Control::Command1)));
    for (Form1Control enabled :
         {Form1Control::Command2, Form1Control::Command3, Form1Control::Combo1, Form1Control::Text1,
          Form1Control::Text2, Form1Control::Text3})
        EXPECT_TRUE(::IsWindowEnabled(control(enabled))) << static_cast<int>(enabled);
    EXPECT_EQ(::GetFocus(), control(Form1Control::Text1));
    EXPECT_TRUE(::IsWindowVisible(form->window()));
}

TEST_F(Form1Test, HasASizableFrameWithMinimiseAndCloseButNoMaximise) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(form->window(), GWL_STYLE));
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    // WS_SYSMENU brings the close box, and the minimise box appears only along with it.
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

// The shell gives a button to a visible top-level window that has no owner and is not a tool
// window, so both conditions are checked.
TEST_F(Form1Test, IsOnTheTaskBar) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(form->window(), GWL_EXSTYLE));
    EXPECT_FALSE(style & WS_EX_TOOLWINDOW);
    EXPECT_EQ(::GetWindow(form->window(), GW_OWNER), nullptr);
}

TEST_F(Form1Test, ShowsTheSmallIconInItsCaption) {
    // The handle still belongs to the window and is not destroyed here.
    auto icon = reinterpret_cast<HICON>(::SendMessageW(form->window(), WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo creates new bitmaps for the caller, which is why both are deleted below, once
    // the size has been read.
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    BITMAP colour{};
    ::GetObjectW(info.hbmColor, sizeof colour, &colour);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    // The small icon is 16 pixels at 96 dpi and 24 at 144, so a 16-pixel icon left as it is fails
    // on the larger screen.
    const int expected = ::GetSystemMetricsForDpi(SM_CXSMICON, ::GetDpiForWindow(form->window()));
    EXPECT_EQ(colour.bmWidth, expected);
    EXPECT_EQ(colour.bmHeight, expected);
}

TEST_F(Form1Test, IsCentredOnTheWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(form->window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT bounds{};
    ::GetWindowRect(form->window(), &bounds);
    // The work area leaves out the task bar, so a window centred on the whole screen can fail
    // here.
    const RECT& area = monitor.rcWork;
    // The gaps on both sides may differ by one pixel, since an odd remainder cannot be halved: a
    // window 377 wide on an area of 1920 leaves 1543, which is 771 and 772.
    EXPECT_LE(std::abs((bounds.left - area.left) - (area.right - bounds.right)), 1);
    EXPECT_LE(std::abs((bounds.top - area.top) - (area.bottom - bounds.bottom)), 1);
}

// The window and control sizes that the design gives at each dpi, worked out by hand: twips
// over 15 at 96 dpi, the frame's -4 pixels added to the controls inside it, then times 1.5 with
// halves rounded away from zero.
struct ClientSize {
    UINT dpi;
    int width;
    int height;
};

TEST_F(Form1Test, HasTheClientSizeOfTheDesign) {
    ASSERT_EQ(::GetDpiForWindow(form->window()), expectedDpi());
    // The second row is the first times 1.5: 361 gives 541.5 and so 542, 375 gives 562.5 and so
    // 563.
    const ClientSize sizes[] = {{96, 361, 375}, {144, 542, 563}};
    for (const ClientSize& size : sizes) {
        if (size.dpi != expectedDpi())
            continue;
        RECT client{};
        ::GetClientRect(form->window(), &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        EXPECT_EQ(client.right, size.width);
        EXPECT_EQ(client.bottom, size.height);
        return;
    }
    // A dpi without a row fails the test, where falling out of the loop would pass with nothing
    // compared.
    FAIL() << "no client size for " << expectedDpi() << " dpi";
}

// Where a control's place in the shared design's twips lands in pixels: 15 twips to the pixel
// at 96 dpi, Frame1's place added to the controls inside it, then scaled by the screen's dpi with
// halves rounded away from zero.
PixelRect designedPixels(const DesignedPlace& place, UINT dpi) {
    // Rounding to whole pixels at 96 dpi comes before scaling, and the order matters: 100 twips
    // are 6.67, so 7 pixels, and 10.5, so 11, at 144 dpi. Scaled in one step they would be 10.
    const auto at96 = [](int twips) {
        return static_cast<double>(std::lround(static_cast<double>(twips) / twipsPerPixel));
    };
    const auto scaled = [dpi](double pixels) {
        return static_cast<int>(std::lround(pixels * dpi / 96.0));
    };
    // Frame1 itself is the one place that gets no offset. Label6, for example, lies 16 pixels down
    // inside a frame whose top is at -4, so it lands at 12 at 96 dpi and at 18 at 144.
    const bool inFrame = std::string_view(place.control) != "Frame1";
    const auto& frame = placeOf(form1Places, "Frame1");
    return {scaled(at96(place.left) + (inFrame ? at96(frame.left) : 0)),
            scaled(at96(place.top) + (inFrame ? at96(frame.top) : 0)), scaled(at96(place.width)),
            scaled(at96(place.height))};
}

// The window held to the figures in twips that both front ends' tests share, so the two cannot
// drift apart; the pixels at 144 dpi are worked out by hand, a check on the scaling itself. The
// status bar keeps the common controls' own height; it has a test of its own below.
struct ControlPlace {
    // The key by which placeOf finds the control's twips, so it must be spelled as in the shared
    // table.
    const char* name;
    Form1Control control;
    PixelRect at144;
};

class Form1Place : public Form1Test, public ::testing::WithParamInterface<ControlPlace> {};

TEST_P(Form1Place, IsTheSharedDesignsAtTheScreensDpi) {
    const ControlPlace& row = GetParam();
    const DesignedPlace& designed = placeOf(form1Places, row.name);
    // This compares the formula with the hand-made figures and needs no window, so the scaling to
    // 144 is checked on a 96 dpi screen as well.
    EXPECT_EQ(designedPixels(designed, 144), row.at144);
    const UINT dpi = ::GetDpiForWindow(form->window());
    ASSERT_EQ(dpi, expectedDpi());
    ASSERT_TRUE(dpi == 96 || dpi == 144) << dpi;
    // The place is relative to the control's parent, while designedPixels adds the frame's offset.
    // The two agree only if the controls are children of the form and not of Frame1.
    EXPECT_EQ(placeInParent(control(row.control)), designedPixels(designed, dpi));
}

// Position and size are rounded separately, so neighbours can overlap by a pixel. Command1 starts
// at 121 and is 121 wide at 96 dpi, which makes 182 and 182 here, while Command3 starts at 242,
// which makes 363 and not 364.
const ControlPlace controlPlaces[] = {
    {"Frame1", Form1Control::Frame1, {0, -6, 542, 542}},
    {"Label6", Form1Control::Label6, {12, 18, 518, 38}},
    {"Label10", Form1Control::Label10, {12, 62, 518, 41}},
    {"Label7", Form1Control::Label7, {12, 114, 494, 26}},
    {"Label8", Form1Control::Label8, {12, 138, 518, 86}},
    {"Label9", Form1Control::Label9, {12, 222, 518, 59}},
    {"Label1", Form1Control::Label1, {12, 300, 98, 26}},
    {"Text1", Form1Control::Text1, {108, 294, 422, 29}},
    {"Label3", Form1Control::Label3, {12, 329, 254, 26}},
    {"Text2", Form1Control::Text2, {264, 323, 266, 29}},
    {"Label4", Form1Control::Label4, {12, 357, 242, 26}},
    {"Text3", Form1Control::Text3, {192, 351, 338, 29}},
    {"Label2", Form1Control::Label2, {12, 386, 62, 26}},
    // The closed field; the list it drops down is not part of the window's own rectangle.
    {"Combo1", Form1Control::Combo1, {84, 380, 446, 30}},
    {"Label5", Form1Control::Label5, {12, 416, 506, 62}},
    {"Command2", Form1Control::Command2, {12, 488, 170, 38}},
    {"Command1", Form1Control::Command1, {182, 488, 182, 38}},
    {"Command3", Form1Control::Command3, {363, 488, 170, 38}},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1Place, ::testing::ValuesIn(controlPlaces), RowName{});

TEST_F(Form1Test, StatusBarLiesAlongTheBottomEdgeAtAnySize) {
    HWND bar = control(Form1Control::stat1);
    // The client rectangle is read afresh at each call, so the same check serves before and after
    // the resize.
    const auto check = [&] {
        RECT client{};
        ::GetClientRect(form->window(), &client);
        const PixelRect place = placeInParent(bar);
        EXPECT_EQ(place.left, 0);
        EXPECT_EQ(place.width, client.right);
        EXPECT_EQ(place.top + place.height, client.bottom);
        EXPECT_GT(place.height, 0);
    };
    check();
    // Resizing must move the status bar alone; Text1 stands for the controls that keep their
    // place.
    const PixelRect text1Before = placeInParent(control(Form1Control::Text1));
    ::SetWindowPos(form->window(), nullptr, 0, 0, 640, 600, SWP_NOMOVE | SWP_NOZORDER);
    processPendingMessages();
    check();
    EXPECT_EQ(placeInParent(control(Form1Control::Text1)), text1Before);
}

// Moved to a screen of the other dpi, the window lays itself out again for that dpi.
TEST_F(Form1Test, FollowsAMoveToAScreenOfAnotherDpi) {
    const UINT otherDpi = expectedDpi() == 96 ? 144 : 96;
    // WM_DPICHANGED must point to a suggested rectangle. The window's present one will do, since
    // only the controls and their font are looked at afterwards.
    RECT suggested{};
    ::GetWindowRect(form->window(), &suggested);
    ::SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi),
                   reinterpret_cast<LPARAM>(&suggested));
    processPendingMessages();
    // Finds a control's row in the table of places. The four controls asked for below all have
    // one, so the empty row is not reached.
    const auto row = [](Form1Control wanted) {
        for (const ControlPlace& place : controlPlaces)
            if (place.control == wanted)
                return place;
        return ControlPlace{};
    };
    // One control of each kind: a label, a text field, the grave list and a button.
    for (Form1Control moved : {Form1Control::Label6, Form1Control::Text2, Form1Control::Combo1,
                               Form1Control::Command3}) {
        const ControlPlace place = row(moved);
        SCOPED_TRACE(place.name);
        EXPECT_EQ(placeInParent(control(moved)),
                  designedPixels(placeOf(form1Places, place.name), otherDpi));
    }
    // Asked for after the change, because a window may give its controls a new font object for the
    // new dpi.
    const auto font =
        reinterpret_cast<HFONT>(::SendMessageW(control(Form1Control::Text2), WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ::GetObjectW(font, sizeof logical, &logical);
    // 11 times 1.5 is 16.5, rounded away from zero to 17.
    EXPECT_EQ(logical.lfHeight, otherDpi == 144 ? -17 : -11);
}

// Where the design's places let a label reach into a field, the label gives way: a label paints
// its whole rectangle, which would notch the field's border wherever it came last.
struct LabelOverField {
    const char* name;
    Form1Control label;
    Form1Control field;
};

class Form1LabelsBesideFields : public Form1Test,
                                public ::testing::WithParamInterface<LabelOverField> {
protected:
    // Turns position and size into edges in the form's client coordinates, with right and bottom
    // just past the last pixel, as PtInRect expects.
    RECT rectOf(Form1Control id) const {
        const PixelRect place = placeInParent(control(id));
        return {place.left, place.top, place.left + place.width, place.top + place.height};
    }
    // Repaints the window whole, its frame included, before the form's next message.
    static void repaint(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }
};

TEST_P(Form1LabelsBesideFields, FieldShowsWholeWhenTheLabelPaintsLast) {
    // No caret blinks in the fields while they are looked at.
    ::SetFocus(control(Form1Control::Command2));
    processPendingMessages();
    // The order is the point of the test: the field paints first and its picture is taken, then
    // the label paints last. If the label reached into the field, the second picture would differ.
    repaint(control(GetParam().field));
    const RECT field = rectOf(GetParam().field);
    const WindowPixels before(form->window(), field);
    repaint(control(GetParam().label));
    EXPECT_TRUE(WindowPixels(form->window(), field) == before);
}

// The counterpart of the test above, which a label that painted nothing at all would pass.
TEST_P(Form1LabelsBesideFields, LabelStillShowsItsText) {
    const RECT label = rectOf(GetParam().label);
    const RECT field = rectOf(GetParam().field);
    repaint(control(GetParam().label));
    // The dark text on the light face, where the label lies clear of the field.
    const WindowPixels shown(form->window(), label);
    bool dark = false;
    // The search stops at the first dark pixel. Pixels inside the field are passed over because
    // the field is black and would count as dark by itself. The picture's own coordinates start at
    // the label's corner, so that corner is added before comparing with the field.
    for (int y = 0; y < shown.height() && !dark; ++y)
        for (int x = 0; x < shown.width() && !dark; ++x)
            dark = !::PtInRect(&field, POINT{label.left + x, label.top + y}) &&
                   GetRValue(shown.at(x, y)) < 96;
    EXPECT_TRUE(dark);
}

// The pairs whose rectangles overlap in the table of places. At 144 dpi Label1 ends at 12 + 98 =
// 110 while Text1 starts at 108, and Label4 ends at 357 + 26 = 383 while Combo1 starts at 380.
const LabelOverField labelsOverFields[] = {
    {"Label1OverText1", Form1Control::Label1, Form1Control::Text1},
    {"Label3OverText2", Form1Control::Label3, Form1Control::Text2},
    {"Label3OverText3", Form1Control::Label3, Form1Control::Text3},
    {"Label4OverText3", Form1Control::Label4, Form1Control::Text3},
    {"Label4OverCombo1", Form1Control::Label4, Form1Control::Combo1},
};

// GoogleTest takes each row's name as part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Form1, Form1LabelsBesideFields, ::testing::ValuesIn(labelsOverFields),
                         [](const auto& row) { return std::string(row.param.name); });

// The grave's text sits in the middle of the grave list's field at any dpi, as a combo box's own
// drawing at the field's top would not once the field is taller than the small font's line.
TEST_F(Form1Test, GraveTextSitsInTheMiddleOfTheField) {
    ::SetFocus(control(Form1Control::Command2));
    HWND combo = control(Form1Control::Combo1);
    ::RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // cbSize must be filled in before the call, or GetComboBoxInfo fails.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    // rcItem is the part of the combo box that shows the chosen entry, without the drop-down
    // button. Rows and columns below count from its corner.
    const WindowPixels shown(combo, info.rcItem);
    // The field is the black the grave list fills; its text, the light grey inside it.
    const auto isBlack = [](COLORREF pixel) {
        return GetRValue(pixel) < 32 && GetGValue(pixel) < 32 && GetBValue(pixel) < 32;
    };
    const auto isLight = [](COLORREF pixel) {
        // The threshold lies well under the text's 224, so that edge pixels blended with the black
        // background still count as text.
        return GetRValue(pixel) >= 96 && GetGValue(pixel) >= 96 && GetBValue(pixel) >= 96;
    };
    // Starts inside out, so that the first black pixel sets all four edges. With no black pixel
    // the top stays below the bottom, which the assertion after the loop catches.
    RECT field{shown.width(), shown.height(), -1, -1};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (isBlack(shown.at(x, y)))
                field = {std::min<LONG>(field.left, x), std::min<LONG>(field.top, y),
                         std::max<LONG>(field.right, x + 1), std::max<LONG>(field.bottom, y + 1)};
    ASSERT_LT(field.top, field.bottom) << "no black field";
    int firstRow = -1;
    int lastRow = -1;
    // Rows are visited from top to bottom, so the first hit fixes firstRow and the latest one is
    // lastRow. Only the black area is searched, which keeps a light border around it from counting
    // as text.
    for (int y = field.top; y < field.bottom; ++y)
        for (int x = field.left; x < field.right; ++x)
            if (isLight(shown.at(x, y))) {
                if (firstRow < 0)
                    firstRow = y;
                lastRow = y;
            }
    ASSERT_GE(firstRow, 0) << "no text in the field";
    // The text has no descenders, so its ink lies above the line's middle by about half the
    // line's descent: a pixel at most.
    const double inkMiddle = (firstRow + lastRow + 1) / 2.0;
    // `bottom` is already one past the last row, while lastRow is a row itself and had 1 added.
    // For a field from 0 to 20 the middle is 10; text in rows 5 to 13 has its middle at (5 + 13 +
    // 1) / 2 = 9.5, half a pixel off.
    const double fieldMiddle = (field.top + field.bottom) / 2.0;
    // The tolerance covers that one pixel and another half for rows that cannot be shared evenly.
    EXPECT_NEAR(inkMiddle, fieldMiddle, 1.5)
        << "text from row " << firstRow << " to " << lastRow << " of a field from " << field.top
        << " to " << field.bottom;
}

struct ControlText {
    const char* name;
    Form1Control control;
    const wchar_t* text;
};

class Form1Texts : public Form1Test, public ::testing::WithParamInterface<ControlText> {};

// An ampersand that marks an access key is part of a window's text, so adding one to a caption
// fails its row.
TEST_P(Form1Texts, ReadLetterForLetter) {
    EXPECT_EQ(textOf(control(GetParam().control)), GetParam().text);
}

const ControlText controlTexts[] = {
    {"Label6", Form1Control::Label6, L"Tombwright For WWP"},
    {"Label7", Form1Control::Label7, L"Instructions:"},
    {"Label8", Form1Control::Label8,
     L"1. You MUST go into Worms and set the grave of the team you wish to animate to something "
     L"other than one of the default 6 graves! If you attempt to modify a team that has one of the "
     L"6 defaults selected the team will DISAPPEAR!"},
    {"Label9", Form1Control::Label9,
     L"2. After that, just select your team file (backup first!), enter the team name and first "
     L"worm of the team you wish to modify, choose a grave and hit the button!"},
    {"Label5", Form1Control::Label5,
     L"Disclaimer: Always back up your team file before performing any kind of modification to "
     L"it! Vantrel will not be held responsible for any damage this program causes!"},
    {"Label1", Form1Control::Label1, L"Team File:"},
    {"Label3", Form1Control::Label3, L"Team Name (Case Matters):"},
    {"Label4", Form1Control::Label4, L"First Worm's Name:"},
    {"Label2", Form1Control::Label2, L"Grave:"},
    {"Command2", Form1Control::Command2, L"Select Team File"},
    {"Command1", Form1Control::Command1, L"Change My Grave!"},
    {"Command3", Form1Control::Command3, L"Exit Tombwright"},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1Texts, ::testing::ValuesIn(controlTexts),
                         [](const auto& row) { return std::string(row.param.name); });

// Fonts as the design names them; heights are those CreateFontW is asked for.
struct FontRow {
    const char* name;
    Form1Control control;
    // Negative heights ask for the height of the characters without the extra space above them; a
    // positive figure would mean the whole cell.
    int heightAt96;
    // The height at 96 dpi times 1.5, with halves rounded away from zero: -9 gives -13.5 and so
    // -14, -21 gives -31.5 and so -32.
    int heightAt144;
    bool bold;
};

class Form1Fonts : public Form1Test, public ::testing::WithParamInterface<FontRow> {};

TEST_P(Form1Fonts, AreThoseOfTheDesign) {
    const FontRow& row = GetParam();
    const auto font =
        reinterpret_cast<HFONT>(::SendMessageW(control(row.control), WM_GETFONT, 0, 0));
    // A control that was never given a font answers null and draws with the system font.
    ASSERT_NE(font, nullptr);
    // GetObjectW returns what the font was created with, not what the system found for it. The
    // test therefore holds on a machine without Verdana too.
    LOGFONTW logical{};
    ASSERT_NE(::GetObjectW(font, sizeof logical, &logical), 0);
    EXPECT_STREQ(logical.lfFaceName, L"Verdana");
    EXPECT_EQ(logical.lfHeight, expectedDpi() == 144 ? row.heightAt144 : row.heightAt96);
    // Weights of 700 and more count as bold, so the rows need no exact weight.
    EXPECT_EQ(logical.lfWeight >= FW_BOLD, row.bold);
}

const FontRow fontRows[] = {
    {"FormFontOnText1", Form1Control::Text1, -11, -17, false},
    {"FormFontOnCommand1", Form1Control::Command1, -11, -17, false},
    {"FormFontOnLabel8", Form1Control::Label8, -11, -17, false},
    {"TitleOnLabel6", Form1Control::Label6, -21, -32, true},
    {"SmallOnCombo1", Form1Control::Combo1, -9, -14, false},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1Fonts, ::testing::ValuesIn(fontRows),
                         [](const auto& row) { return std::string(row.param.name); });

// What the form answers a control that asks for its colours.
struct Colours {
    COLORREF text;
    COLORREF back;
    // The brush paints the parts of the control that no text covers, so it should agree with
    // `back`, or the field would show two shades.
    COLORREF brush;
};

// Plays the part of a control about to paint: it sends the form a device context, which the form
// may set colours in, and gets a brush back. The context starts with two unlikely colours, so a
// colour the form leaves alone shows up as itself and not as one of the expected ones.
Colours coloursFor(HWND form, UINT message, HWND control) {
    HDC context = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(context, RGB(1, 2, 3));
    ::SetBkColor(context, RGB(4, 5, 6));
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        form, message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
    // The brush is only looked at, not deleted, since it belongs to whoever answered the message.
    LOGBRUSH logical{};
    ::GetObjectW(brush, sizeof logical, &logical);
    // The colours live in the context, so they are read before it is deleted.
    const Colours colours{::GetTextColor(context), ::GetBkColor(context), logical.lbColor};
    ::DeleteDC(context);
    return colours;
}

TEST_F(Form1Test, FieldsAreLightGreyOnBlack) {
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    // The drop-down list is a window of its own, and its colour message carries that window's
    // handle, not the combo box's.
    ASSERT_TRUE(::GetComboBoxInfo(control(Form1Control::Combo1), &combo));
    const struct {
        const char* name;
        UINT message;
        HWND control;
    } fields[] = {
        {"Text1", WM_CTLCOLOREDIT, control(Form1Control::Text1)},
        {"Text2", WM_CTLCOLOREDIT, control(Form1Control::Text2)},
        {"Text3 disabled or read-only", WM_CTLCOLORSTATIC, control(Form1Control::Text3)},
        {"Combo1's field", WM_CTLCOLOREDIT, control(Form1Control::Combo1)},
        {"Combo1's list", WM_CTLCOLORLISTBOX, combo.hwndList},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        const Colours colours = coloursFor(form->window(), field.message, field.control);
        EXPECT_EQ(colours.text, RGB(224, 224, 224));
        EXPECT_EQ(colours.back, RGB(0, 0, 0));
        EXPECT_EQ(colours.brush, RGB(0, 0, 0));
    }
}

// Label3 sends the same message as Text3 in the test above, so the form has to decide by the
// control's handle and not by the message alone.
TEST_F(Form1Test, LabelsKeepThePlatformColours) {
    const Colours colours =
        coloursFor(form->window(), WM_CTLCOLORSTATIC, control(Form1Control::Label3));
    EXPECT_NE(colours.back, RGB(0, 0, 0));
    EXPECT_NE(colours.text, RGB(224, 224, 224));
}

// The grave list holds every grave in code order, each with its code as its item data.
TEST_F(Form1Test, GraveListHoldsEveryGraveWithItsCode) {
    HWND combo = control(Form1Control::Combo1);
    // A wrong count ends the test here, before the loop asks for entries that are not there.
    ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(graveList.size()));
    for (std::size_t index = 0; index < graveList.size(); ++index) {
        SCOPED_TRACE(index);
        // Widened one character at a time, which gives the right text as long as the entries are
        // plain ASCII.
        const auto wanted =
            std::wstring(graveList[index].displayText.begin(), graveList[index].displayText.end());
        // CB_GETLBTEXT takes no buffer size, so 256 characters must hold the longest entry and its
        // terminator. The returned length then trims the string.
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(
            ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        EXPECT_EQ(text, wanted);
        EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, index, 0), graveList[index].code);
    }
}

// The test above takes its expected texts from graveList itself and would follow a mistake there.
// These two are written out, one from the start and one at 0x7F, the 128th entry.
TEST_F(Form1Test, GraveListEntriesReadAsTheGame) {
    HWND combo = control(Form1Control::Combo1);
    const struct {
        int index;
        const wchar_t* text;
    } known[] = {{0, L"00 - Gravestone 1"}, {0x7F, L"7F - Flame 5 (Smallest)"}};
    for (const auto& entry : known) {
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(::SendMessageW(
            combo, CB_GETLBTEXT, entry.index, reinterpret_cast<LPARAM>(text.data()))));
        EXPECT_EQ(text, entry.text);
        EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, entry.index, 0), entry.index);
    }
}

TEST_F(Form1Test, GraveListCannotBeTypedInto) {
    const auto style =
        static_cast<DWORD>(::GetWindowLongPtrW(control(Form1Control::Combo1), GWL_STYLE));
    // The kind of combo box is a number in the two lowest bits: 1 simple, 2 drop-down, 3 drop-down
    // list. Testing for a set bit would accept the first two, which can be typed into, so the
    // whole number is compared.
    EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
}

// Turns a window handle into its name in the design, so that a failed comparison prints control
// names instead of addresses. No focus at all reads as "nothing".
std::string nameOf(const ui::win32::Form1& form, HWND window) {
    for (const ui::win32::ControlDesign& design : ui::win32::form1Design)
        if (form.control(static_cast<Form1Control>(design.id)) == window)
            return std::string(design.name);
    return window == nullptr ? "nothing" : "another window";
}

struct TabRound {
    const char* name;
    bool fileChosen;
    std::vector<std::string> visited; // from Text1 on, back to Text1
};

class Form1TabOrder : public Form1Test, public ::testing::WithParamInterface<TabRound> {
protected:
    std::string focused() const { return nameOf(*form, ::GetFocus()); }
};

TEST_P(Form1TabOrder, VisitsTheFieldsAndButtonsInTurn) {
    // Choosing a file enables Command1, which then becomes a stop of its own. The focus must still
    // be on Text1 afterwards, where the round begins.
    if (GetParam().fileChosen)
        form->openFile(L"C:\\Games\\", L"Team.wwp");
    ASSERT_EQ(focused(), "Text1");
    std::vector<std::string> visited;
    // As many presses as the row has stops. The last stop is Text1 again, which shows that the
    // round closes.
    for (std::size_t step = 0; step < GetParam().visited.size(); ++step) {
        // The key goes to whichever control has the focus by now, as it would from the keyboard.
        pressKey(::GetFocus(), VK_TAB);
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, GetParam().visited);
}

// The rounds follow the tab order and not the layout: Combo1 comes before Text2 and Text3 although
// it lies below them.
const TabRound tabRounds[] = {
    {"PassesOverDisabledCommand1",
     false,
     {"Command2", "Combo1", "Text2", "Text3", "Command3", "Text1"}},
    {"StopsAtCommand1OnceAFileIsChosen",
     true,
     {"Command1", "Command2", "Combo1", "Text2", "Text3", "Command3", "Text1"}},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1TabOrder, ::testing::ValuesIn(tabRounds),
                         [](const auto& row) { return std::string(row.param.name); });

// Another window taking the activation and handing it back leaves the focus on the control that
// had it; one disabled meanwhile gives it to Text1.
struct FocusReturn {
    const char* name;
    Form1Control focus;
    bool disabledMeanwhile;
    Form1Control expected;
};

class Form1FocusReturn : public Form1Test, public ::testing::WithParamInterface<FocusReturn> {};

TEST_P(Form1FocusReturn, WhenTheFormIsActivatedAgain) {
    // A window of this same thread, because SetActiveWindow works only on those. It has no owner,
    // so it is independent of the form.
    const ui::win32::UniqueWindow other(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE,
                                                          0, 0, 40, 40, nullptr, nullptr,
                                                          ::GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(other);
    ::SetFocus(control(GetParam().focus));
    ASSERT_EQ(::GetFocus(), control(GetParam().focus));
    ::SetActiveWindow(other.get());
    processPendingMessages();
    // Without this the test could pass with the form active all along and nothing given back.
    ASSERT_EQ(::GetActiveWindow(), other.get());
    // Disabled while the form is inactive, so that the form meets a remembered control that can no
    // longer take the focus.
    if (GetParam().disabledMeanwhile)
        ::EnableWindow(control(GetParam().focus), FALSE);
    ::SetActiveWindow(form->window());
    processPendingMessages();
    EXPECT_EQ(::GetFocus(), control(GetParam().expected));
}

const FocusReturn focusReturns[] = {
    {"Command2", Form1Control::Command2, false, Form1Control::Command2},
    {"Text3", Form1Control::Text3, false, Form1Control::Text3},
    {"Combo1", Form1Control::Combo1, false, Form1Control::Combo1},
    {"DisabledText2GoesToText1", Form1Control::Text2, true, Form1Control::Text1},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1FocusReturn, ::testing::ValuesIn(focusReturns),
                         [](const auto& row) { return std::string(row.param.name); });

// Enter and Escape press no button anywhere: with a file chosen and no names typed, a press
// of "Change My Grave!" would show a box, "Select Team File" would show the chooser and "Exit
// Tombwright" would close the window.
struct KeyPress {
    const char* name;
    Form1Control focus;
    UINT key;
};

class Form1EnterAndEscape : public Form1Test, public ::testing::WithParamInterface<KeyPress> {};

TEST_P(Form1EnterAndEscape, PressNoButton) {
    // Enables Command1, so that it can take the focus and a press of it would have a visible
    // effect.
    form->openFile(L"C:\\Games\\", L"Team.wwp");
    // In place before the key is pressed, so that a box the key brought up would be noticed.
    MessageBoxAnswerer boxes;
    HWND focus = control(GetParam().focus);
    ::SetFocus(focus);
    ASSERT_EQ(::GetFocus(), focus);
    pressKey(focus, GetParam().key);
    // One check for the effect of each button: a box for Command1, the chooser for Command2, the
    // window's end for Command3. The last check makes sure the key did not move the focus either.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(ui::win32::openDialogWindow(), nullptr);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_EQ(::GetFocus(), focus);
}

// Some rows start on a button itself, where a standard dialog would let Enter press it.
const KeyPress keyPresses[] = {
    {"EnterInText1", Form1Control::Text1, VK_RETURN},
    {"EnterInText2", Form1Control::Text2, VK_RETURN},
    {"EnterInText3", Form1Control::Text3, VK_RETURN},
    {"EnterInCombo1", Form1Control::Combo1, VK_RETURN},
    {"EnterOnCommand1", Form1Control::Command1, VK_RETURN},
    {"EnterOnCommand2", Form1Control::Command2, VK_RETURN},
    {"EscapeInText2", Form1Control::Text2, VK_ESCAPE},
    {"EscapeInCombo1", Form1Control::Combo1, VK_ESCAPE},
    {"EscapeOnCommand3", Form1Control::Command3, VK_ESCAPE},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1EnterAndEscape, ::testing::ValuesIn(keyPresses),
                         [](const auto& row) { return std::string(row.param.name); });

struct OpenFileCall {
    const char* name;
    const wchar_t* daDir;
    const wchar_t* daFile;
    const wchar_t* text1;
};

class Form1OpenFile : public Form1Test, public ::testing::WithParamInterface<OpenFileCall> {};

// The directory must bring its own trailing separator, since none is added between the two parts
// and none is removed.
TEST_P(Form1OpenFile, JoinsTheTwoAsTheyComeAndEnablesCommand1) {
    form->openFile(GetParam().daDir, GetParam().daFile);
    EXPECT_EQ(textOf(control(Form1Control::Text1)), GetParam().text1);
    EXPECT_TRUE(::IsWindowEnabled(control(Form1Control::Command1)));
}

// Without a file name the path is the directory alone, and Command1 is enabled all the same. In
// the last row the directory really ends in two backslashes, written as four here, and both are
// kept.
const OpenFileCall openFileCalls[] = {
    {"DirectoryAndFile", L"C:\\Games\\", L"Team.wwp", L"C:\\Games\\Team.wwp"},
    {"NoFileName", L"C:\\Games\\", L"", L"C:\\Games\\"},
    {"RootsDoubledSeparator", L"C:\\\\", L"Team.wwp", L"C:\\\\Team.wwp"},
};

INSTANTIATE_TEST_SUITE_P(Form1, Form1OpenFile, ::testing::ValuesIn(openFileCalls),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Form1Test, LaterOpenFileReplacesThePath) {
    form->openFile(L"C:\\Games\\", L"Team.wwp");
    form->openFile(L"D:\\", L"Other.wwp");
    EXPECT_EQ(textOf(control(Form1Control::Text1)), L"D:\\Other.wwp");
}

TEST_F(Form1Test, TypedPathLeavesCommand1Disabled) {
    HWND text1 = control(Form1Control::Text1);
    ::SetFocus(text1);
    ::SendMessageW(text1, EM_SETSEL, 0, -1);
    // Everything in the field was selected beforehand, so the first character replaces the "..."
    // that the field starts with.
    typeInto(text1, L"C:\\Games\\Team.wwp");
    EXPECT_EQ(textOf(text1), L"C:\\Games\\Team.wwp");
    EXPECT_FALSE(::IsWindowEnabled(control(Form1Control::Command1)));
}

TEST_F(Form1Test, DoubleClickInText1ShowsTheChooserOnce) {
    HWND text1 = control(Form1Control::Text1);
    ::SendMessageW(text1, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    processPendingMessages();
    // The chooser's handle is kept, to be compared after the second double-click and the button.
    HWND chooser = ui::win32::openDialogWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(::IsWindowVisible(chooser));

    ::SendMessageW(text1, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(control(Form1Control::Command2), BM_CLICK, 0, 0);
    processPendingMessages();
    // The same handle shows that neither a second chooser was opened nor the first one replaced.
    EXPECT_EQ(ui::win32::openDialogWindow(), chooser);
}

TEST_F(Form1Test, SelectTeamFileShowsTheChooserModelessWithoutAnOwner) {
    ::SendMessageW(control(Form1Control::Command2), BM_CLICK, 0, 0);
    processPendingMessages();
    HWND chooser = ui::win32::openDialogWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(::GetWindow(chooser, GW_OWNER), nullptr);
    // A modal chooser would disable the form for as long as it is up, and the click sent above
    // would not have returned yet.
    EXPECT_TRUE(::IsWindowEnabled(form->window()));
}

TEST_F(Form1Test, ExitTombwrightUnloadsTheWindow) {
    // Saved before the click, because after it the form is unloaded and the old handle is what has
    // to be shown gone.
    HWND window = form->window();
    ::SendMessageW(control(Form1Control::Command3), BM_CLICK, 0, 0);
    processPendingMessages();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_FALSE(::IsWindow(window));
    // The main window was the only form loaded, so none is left.
    EXPECT_FALSE(ui::win32::anyFormLoaded());
}

// SC_CLOSE is the command that the close box sends, and default handling turns it into WM_CLOSE.
// This way out does not pass through Command3, so it needs its own test.
TEST_F(Form1Test, CloseBoxUnloadsTheWindow) {
    ::SendMessageW(form->window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    processPendingMessages();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_FALSE(ui::win32::anyFormLoaded());
}

} // namespace
} // namespace tombwright::testing
