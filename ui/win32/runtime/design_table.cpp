// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/design_table.h"

#include "ui/win32/runtime/dpi.h"

namespace tombwright::ui::win32 {

// Turns a design row into a pixel rectangle, creates the child window there and later moves it
// when the place changes.
PixelRect placeForDpi(const ControlDesign& control, const TwipsRect& frame, UINT dpi) {
    int left = twipsToPixels(control.place.left);
    int top = twipsToPixels(control.place.top);
    if (control.inFrame) {
        left += twipsToPixels(frame.left);
        top += twipsToPixels(frame.top);
    }
    // Text1 at 144 dpi: left 1080 and top 3000 twips give 72 and 200 pixels, the frame's -60 makes
    // the top 196, and scaling gives 108 and 294.
    return {scaleForDpi(left, dpi), scaleForDpi(top, dpi),
            scaleForDpi(twipsToPixels(control.place.width), dpi),
            scaleForDpi(twipsToPixels(control.place.height), dpi)};
}

HWND createControl(HWND parent, const ControlDesign& control, const PixelRect& place) {
    // For a child window the menu argument carries the control's id, by which GetDlgItem finds it.
    return ::CreateWindowExW(control.extendedStyle, control.windowClass, control.text,
                             WS_CHILD | WS_VISIBLE | control.style, place.left, place.top,
                             place.width, place.height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

// Leaving the z-order alone also preserves the Tab order.
void moveControl(HWND control, const PixelRect& place) {
    ::SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tombwright::ui::win32
