// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/form1.h"

#include "engine/change_grave.h"
#include "graves/grave_list.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/grave_list_drawing.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/dpi.h"
#include "ui/win32/runtime/font.h"
#include "ui/win32/runtime/wide_text.h"
#include "ui/win32/runtime/window_placement.h"

#include <string>
#include <utility>

namespace tombwright::ui::win32 {

namespace {

// Sizable, with minimise and close; without WS_MAXIMIZEBOX the maximise button shows disabled.
// No WS_CLIPCHILDREN: Frame1 covers the other controls and paints only its border.
constexpr FormClass form1Class{
    L"Tombwright.Form1", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
    WS_EX_APPWINDOW};

bool isField(Form1Control id) {
    return id == Form1Control::Text1 || id == Form1Control::Text2 || id == Form1Control::Text3 ||
           id == Form1Control::Combo1;
}

} // namespace

Form1::Form1() {
    // Made in its place for the system's dpi, which is the primary screen's.
    const UINT dpi = ::GetDpiForSystem();
    createWindow(form1Class, form1Caption,
                 centredFrame(form1Class.style, form1Class.extendedStyle, clientWidth(dpi),
                              clientHeight(dpi), dpi));
    load();
    // A primary screen whose dpi changed since the session began has another.
    if (const UINT windowDpi = ::GetDpiForWindow(window()); windowDpi != dpi) {
        sizeClientArea(windowDpi);
        centreOnScreen(window());
    }
}

Form1::~Form1() {
    unload();
}

void Form1::show() {
    ::ShowWindow(window(), SW_SHOW);
    ::UpdateWindow(window());
    ::SetFocus(control(Form1Control::Text1));
}

void Form1::openFile(std::wstring_view daDir, std::wstring_view daFile) {
    const std::wstring path = std::wstring(daDir) + std::wstring(daFile);
    ::SetWindowTextW(control(Form1Control::Text1), path.c_str());
    ::EnableWindow(control(Form1Control::Command1), TRUE);
}

HWND Form1::control(Form1Control id) const {
    return controlWindows_[id];
}

LRESULT Form1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return onCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MEASUREITEM:
        onMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID != static_cast<UINT>(Form1Control::Combo1))
            return FALSE;
        drawGraveEntry(item, fontOf(graveListFont), fieldBrush_.get());
        return TRUE;
    }
    case WM_SIZE:
        onSize();
        return 0;
    case DM_GETDEFID:
        // No button is the default: Enter in a field presses nothing.
        return 0;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

void Form1::onCreate() {
    controls_ = Form1Controls(window(), controlWindows_);
    const UINT dpi = ::GetDpiForWindow(window());
    // Before the controls: the grave list asks for its entries' height as it is made.
    useFonts(form1Design, dpi);
    fieldBrush_ = UniqueBrush(::CreateSolidBrush(fieldBackColour));
    // Each control is made in its place, the grave list with the reach of its dropped list: a
    // move afterwards costs nearly as much as the making, the dropped list's window included.
    for (const ControlDesign& design : form1Design)
        controlWindows_.set(static_cast<Form1Control>(design.id),
                            createControl(window(), design, placeFor(design, dpi)));
    showFonts(form1Design);
    sizeGraveField(dpi);
    fillGraveList();
    text1Subclass_ = WindowSubclass(control(Form1Control::Text1),
                                    [this](HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
                                        return text1Subclass(box, message, wParam, lParam);
                                    });
    labelClipping_.place(form1Design, frame1Place, dpi);
    useIcons(dpi);
}

void Form1::onCommand(int id, int notification) {
    if (notification != BN_CLICKED)
        return;
    switch (static_cast<Form1Control>(id)) {
    case Form1Control::Command1:
        command1Click();
        break;
    case Form1Control::Command2:
        command2Click();
        break;
    case Form1Control::Command3:
        command3Click();
        break;
    default:
        break;
    }
}

LRESULT Form1::onCtlColor(UINT message, HDC context, HWND control) {
    // Combo1's dropped list is no child of the form, and the only list that asks it.
    const bool droppedGraveList = ::GetParent(control) != window();
    if (droppedGraveList || isField(static_cast<Form1Control>(::GetDlgCtrlID(control)))) {
        ::SetTextColor(context, fieldTextColour);
        ::SetBkColor(context, fieldBackColour);
        return reinterpret_cast<LRESULT>(fieldBrush_.get());
    }
    // A label asks with the context it is about to paint with.
    if (message == WM_CTLCOLORSTATIC)
        labelClipping_.exclude(context, ::GetDlgCtrlID(control));
    return defaultHandling(message, reinterpret_cast<WPARAM>(context),
                           reinterpret_cast<LPARAM>(control));
}

void Form1::onSize() {
    // The status bar sizes itself along the bottom edge when told the form's size changed.
    ::SendMessageW(control(Form1Control::stat1), WM_SIZE, 0, 0);
}

HWND Form1::firstFocus() const {
    return control(Form1Control::Text1);
}

void Form1::load() {
    ::SendMessageW(control(Form1Control::Combo1), CB_SETCURSEL, 0, 0);
    controls_.setStatusText(u"");
}

void Form1::command1Click() {
    // The run disables the control that has the focus, which leaves the focus nowhere until
    // it is given back.
    HWND focus = ::GetFocus();
    changeGrave(controls_);
    if (focus != nullptr && ::IsChild(window(), focus) && ::IsWindowEnabled(focus))
        ::SetFocus(focus);
}

void Form1::command2Click() {
    showOpenDialog();
}

void Form1::command3Click() {
    unload();
}

void Form1::useDpi(UINT dpi) {
    useFonts(form1Design, dpi);
    useIcons(dpi);
    placeControls(dpi);
    sizeClientArea(dpi);
}

int Form1::clientWidth(UINT dpi) {
    return scaleForDpi(twipsToPixels(form1ClientWidthTwips), dpi);
}

int Form1::clientHeight(UINT dpi) {
    return scaleForDpi(twipsToPixels(form1ClientHeightTwips), dpi);
}

void Form1::sizeClientArea(UINT dpi) {
    setClientSize(window(), clientWidth(dpi), clientHeight(dpi));
}

PixelRect Form1::placeFor(const ControlDesign& design, UINT dpi) {
    PixelRect place = placeForDpi(design, frame1Place, dpi);
    // A combo box's height is its field and its dropped list together.
    if (design.id == static_cast<int>(Form1Control::Combo1))
        place.height += scaleForDpi(twipsToPixels(graveListDropDownTwips), dpi);
    return place;
}

void Form1::sizeGraveField(UINT dpi) {
    // A new font sets the field to the font's height, not the design's. The field is the
    // height set with a frame of three pixels above and below; CB_GETITEMHEIGHT reads back
    // another figure under Wine, so only the set value counts.
    const int fieldHeight = placeForDpi(designOf(Form1Control::Combo1), frame1Place, dpi).height;
    ::SendMessageW(control(Form1Control::Combo1), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                   fieldHeight - 6);
}

void Form1::placeControls(UINT dpi) {
    for (const ControlDesign& design : form1Design)
        moveControl(control(static_cast<Form1Control>(design.id)), placeFor(design, dpi));
    sizeGraveField(dpi);
    // The dropped list asked for its entries' height once, when it was made.
    ::SendMessageW(control(Form1Control::Combo1), CB_SETITEMHEIGHT, 0,
                   graveEntryHeight(window(), fontOf(graveListFont)));
    labelClipping_.place(form1Design, frame1Place, dpi);
    onSize();
}

void Form1::onMeasureItem(MEASUREITEMSTRUCT& item) {
    // The field's height is set once the grave list has its font; the entries' height only now.
    if (item.CtlID == static_cast<UINT>(Form1Control::Combo1) &&
        item.itemID != static_cast<UINT>(-1))
        item.itemHeight = static_cast<UINT>(graveEntryHeight(window(), fontOf(graveListFont)));
}

void Form1::fillGraveList() {
    HWND combo = control(Form1Control::Combo1);
    // Each entry would ask the system to redraw the dropped list.
    ::SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    for (const GraveEntry& entry : graveList) {
        const std::wstring text = toWide(entry.displayText);
        const LRESULT index =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                       static_cast<LPARAM>(entry.code));
    }
    ::SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
}

LRESULT Form1::text1Subclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDBLCLK) {
        // An edit control selects the word and tells its parent nothing.
        const LRESULT result = ::DefSubclassProc(box, message, wParam, lParam);
        command2Click();
        return result;
    }
    return ::DefSubclassProc(box, message, wParam, lParam);
}

} // namespace tombwright::ui::win32
