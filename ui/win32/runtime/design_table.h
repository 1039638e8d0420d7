// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/font.h"

#include <string_view>
#include <windows.h>

// A form's controls as data: each one's class, text, style and place in twips, from which the
// form creates and places it for the window's dpi.
namespace tombwright::ui::win32 {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const PixelRect&) const = default;
};

struct ControlDesign {
    int id;
    std::string_view name; // the control's name in the window design
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style; // besides WS_CHILD and WS_VISIBLE
    DWORD extendedStyle;
    TwipsRect place;
    bool inFrame;           // placed from the form's frame rather than from the form
    const FontDesign* font; // null: the control's own font
};

// Where a control lies on a screen of `dpi`: its twips become pixels at 96 dpi, are moved by
// the frame's place when it lies inside the frame, and are then scaled as a whole.
PixelRect placeForDpi(const ControlDesign& control, const TwipsRect& frame, UINT dpi);

// Creates the control as a child of `parent` at `place`; its text, style and id from the design.
HWND createControl(HWND parent, const ControlDesign& control, const PixelRect& place);

void moveControl(HWND control, const PixelRect& place);

} // namespace tombwright::ui::win32
