// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// The engine speaks UTF-16 as char16_t, the wide API as wchar_t: the same code units on Windows.
namespace tombwright::ui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring toWide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string toU16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

// The window's text as typed or as last set, whole.
std::wstring windowText(HWND window);

} // namespace tombwright::ui::win32
