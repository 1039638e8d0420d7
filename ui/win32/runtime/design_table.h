// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/font.h"

#include <string_view>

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

// The kinds of control a form is made of, each with its class and style, all in one font and all
// placed from the form or all from its frame.
struct ControlKinds {
    const FontDesign* font; // null: each control's own font
    bool inFrame;

    constexpr ControlKinds withFont(const FontDesign* other) const { return {other, inFrame}; }

    template <typename Id>
    constexpr ControlDesign control(Id id, std::string_view name, const wchar_t* windowClass,
                                    DWORD style, const wchar_t* text, TwipsRect place,
                                    DWORD extendedStyle = 0) const {
        return {static_cast<int>(id), name,  windowClass, text, style,
                extendedStyle,        place, inFrame,     font};
    }

    template <typename Id>
    constexpr ControlDesign label(Id id, std::string_view name, const wchar_t* text,
                                  TwipsRect place) const {
        return control(id, name, WC_STATICW, SS_LEFT | SS_NOPREFIX, text, place);
    }

    template <typename Id>
    constexpr ControlDesign centredLabel(Id id, std::string_view name, const wchar_t* text,
                                         TwipsRect place) const {
        return control(id, name, WC_STATICW, SS_CENTER | SS_NOPREFIX, text, place);
    }

    template <typename Id>
    constexpr ControlDesign textBox(Id id, std::string_view name, const wchar_t* text,
                                    TwipsRect place) const {
        return control(id, name, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, text, place,
                       WS_EX_CLIENTEDGE);
    }

    template <typename Id>
    constexpr ControlDesign button(Id id, std::string_view name, const wchar_t* text,
                                   TwipsRect place, DWORD state = 0) const {
        return control(id, name, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP | state, text, place);
    }

    // `style`: what the list adds to a plain list that tells its owner of clicks.
    template <typename Id>
    constexpr ControlDesign listBox(Id id, std::string_view name, DWORD style,
                                    TwipsRect place) const {
        return control(id, name, WC_LISTBOXW,
                       WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | style, L"",
                       place, WS_EX_CLIENTEDGE);
    }
};

// Where a control lies on a screen of `dpi`: its twips become pixels at 96 dpi, are moved by
// the frame's place when it lies inside the frame, and are then scaled as a whole.
PixelRect placeForDpi(const ControlDesign& control, const TwipsRect& frame, UINT dpi);

// Creates the control as a child of `parent` at `place`; its text, style and id from the design.
HWND createControl(HWND parent, const ControlDesign& control, const PixelRect& place);

void moveControl(HWND control, const PixelRect& place);

} // namespace tombwright::ui::win32
