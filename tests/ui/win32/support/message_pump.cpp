// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/support/message_pump.h"

#include "ui/win32/runtime/message_loop.h"

namespace tombwright::testing {

// The loop ends only when the queue is empty, so messages posted during a delivery are delivered
// by the same call.
void processPendingMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ui::win32::deliverMessage(message);
}

bool processMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is asked before the clock, so one that already holds succeeds even with a zero
    // timeout.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        // Runs after a wait of at most 10 ms, message or not, so `done` is asked again even on a
        // quiet queue.
        processPendingMessages();
    }
    return true;
}

void pressKey(HWND window, UINT virtualKey) {
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Repeat count 1 is in the low word, the scan code from bit 16. The release adds bits 30 and
    // 31: Tab (0x0F) gives 0x000F0001, then 0xC00F0001.
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16);
    const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, down);
    ::PostMessageW(window, WM_KEYUP, virtualKey, up);
    processPendingMessages();
}

} // namespace tombwright::testing
