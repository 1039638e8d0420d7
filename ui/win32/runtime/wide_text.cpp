// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/wide_text.h"

namespace tombwright::ui::win32 {

std::wstring windowText(HWND window) {
    // GetWindowTextW counts the terminating null in the size: five characters need 6.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // The reported length may exceed the text's; the count copied leaves out the null.
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace tombwright::ui::win32
