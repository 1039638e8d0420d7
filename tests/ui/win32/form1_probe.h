// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/form1.h"
#include "ui/win32/runtime/design_table.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <windows.h>

namespace tombwright::ui::win32 {
// For GoogleTest's messages.
void PrintTo(const PixelRect& rect, std::ostream* out);
} // namespace tombwright::ui::win32

namespace tombwright::testing {

// Each test starts with a freshly loaded main window, shown as the program shows it, and ends
// with no form loaded.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND control(ui::win32::Form1Control id) const { return form->control(id); }
    std::wstring statusText() const;

    ui::win32::Form1* form = nullptr;
};

// Where the window lies inside its parent's client area, in pixels.
ui::win32::PixelRect placeInParent(HWND window);

std::wstring textOf(HWND window);

// Types the text into the control one character at a time, as the keyboard would.
void typeInto(HWND control, std::wstring_view text);

// The dpi the screen is meant to have in this run: TOMBWRIGHT_EXPECTED_DPI, else 96.
UINT expectedDpi();

} // namespace tombwright::testing
