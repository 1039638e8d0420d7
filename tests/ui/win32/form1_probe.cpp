// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/form1_probe.h"

#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/wide_text.h"

#include <cstdlib>
#include <string>

namespace tombwright::ui::win32 {
// Sets up the main window for each test and reads and drives its controls from within the same
// process. SetUp stores the form that `control` and statusText go through, so neither works before
// it. Loading, unloading and typing each end by emptying the message queue, so a test sees the
// finished state and not one still waiting in the queue.
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height
         << "}";
}
} // namespace tombwright::ui::win32

namespace tombwright::testing {

void Form1Test::SetUp() {
    form = &ui::win32::mainWindow();
    processPendingMessages();
}

void Form1Test::TearDown() {
    ui::win32::unloadAllForms();
    processPendingMessages();
}

std::wstring Form1Test::statusText() const {
    HWND bar = control(ui::win32::Form1Control::stat1);
    // Only the low word is the length; the high word tells how the part is drawn.
    const auto length = LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    // SB_GETTEXTW takes no buffer size and writes a terminator, hence one character more.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

// MapWindowPoints takes the rectangle as two points, its corners, and moves both from screen to
// parent coordinates.
ui::win32::PixelRect placeInParent(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

std::wstring textOf(HWND window) {
    return ui::win32::windowText(window);
}

void typeInto(HWND control, std::wstring_view text) {
    // The characters are posted and reach the control only when the queue is emptied below. The 1
    // is the repeat count.
    for (wchar_t character : text)
        ::PostMessageW(control, WM_CHAR, character, 1);
    processPendingMessages();
}

UINT expectedDpi() {
    const char* dpi = std::getenv("TOMBWRIGHT_EXPECTED_DPI");
    // Text that is not a number reads as 0, which then fails the tests that compare it with the
    // window's dpi.
    return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

} // namespace tombwright::testing
