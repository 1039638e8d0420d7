// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/win32/runtime/unique_window.h"

#include <optional>
#include <windows.h>

namespace tombwright::win32 {

struct FormClass {
    const wchar_t* name;
    DWORD style;
    DWORD extendedStyle;
};

// The base of each form: one window class per form, whose window procedure only hands each
// message to the form object kept in the window's GWLP_USERDATA. A form is loaded while its
// window exists; the user closing it, or unload(), destroys the window but not the object.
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

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UniqueWindow window_;
};

} // namespace tombwright::win32
