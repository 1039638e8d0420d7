// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <windows.h>

namespace tombwright::ui::win32 {

// The program's one kind of message: modal over `owner`, one OK button, no icon.
void showMessage(HWND owner, std::wstring_view text, std::wstring_view title);

} // namespace tombwright::ui::win32
