// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/message_box.h"

#include <string>

namespace tombwright::ui::win32 {

// The copies supply the terminating null that a view need not have, and last until the box closes.
void showMessage(HWND owner, std::wstring_view text, std::wstring_view title) {
    ::MessageBoxW(owner, std::wstring(text).c_str(), std::wstring(title).c_str(), MB_OK);
}

} // namespace tombwright::ui::win32
