// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/design_table.h"
#include "ui/win32/runtime/font.h"
#include "ui/win32/runtime/unique_window.h"
#include "ui/win32/runtime/window_icon.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <windows.h>

namespace tombwright::ui::win32 {

struct FormClass {
    const wchar_t* name;
    DWORD style;
    DWORD extendedStyle;
};

// The base of each form: one window class per form, whose window procedure only hands each
// message to the form object kept in the window's GWLP_USERDATA. A form is loaded while its
// window exists; the user closing it, or unload(), destroys the window but not the object.
// What every form does alike is done here before the form sees the message: a dpi change moves
// the window where the system suggests and has the form use the new dpi; the focus goes back to
// the control that had it when the form was last active; IDOK and IDCANCEL, which the dialog
// manager sends for Enter and Escape, do nothing, since no form has a default or cancel button.
class FormWindow {
public:
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND window() const { return window_.get(); }
    bool isLoaded() const { return static_cast<bool>(window_); }
    void unload() { window_.reset(); }

    // The form whose top-level window this is, or null for any other window.
    static FormWindow* fromWindow(HWND window);

protected:
    FormWindow() = default;
    // A form's destructor must unload() first, so its window goes before the fonts and brushes
    // its controls still use.
    virtual ~FormWindow() = default;

    // Creates the hidden top-level window, in `frame` if given, else where the system puts it;
    // handleMessage sees WM_CREATE before this returns.
    void createWindow(const FormClass& formClass, const wchar_t* caption,
                      const std::optional<RECT>& frame = std::nullopt);

    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Fonts, places, sizes and icons for a screen of `dpi`.
    virtual void useDpi(UINT dpi) = 0;
    // The control given the focus when none of the form's had it, or it can take it no more.
    virtual HWND firstFocus() const = 0;

    // Shows the window's icons for a screen of `dpi`, kept while they are shown.
    void useIcons(UINT dpi);

    // Makes one font for a screen of `dpi` for each font the design names and gives it to each
    // control made so far that names it; the fonts replaced go once no control holds them.
    void useFonts(std::span<const ControlDesign> design, UINT dpi);
    // Gives the fonts made last to the design's controls, for controls made after them.
    void showFonts(std::span<const ControlDesign> design) const;
    // The font made last for `font`, or null when the design names it nowhere.
    HFONT fontOf(const FontDesign& font) const;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // True when the message is one every form handles alike, its answer in `result`.
    bool handleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void rememberFocus();
    void restoreFocus();

    UniqueWindow window_;
    WindowIcons icons_;
    std::vector<std::pair<const FontDesign*, UniqueFont>> fonts_;
    HWND focusBeforeDeactivation_ = nullptr;
};

} // namespace tombwright::ui::win32
