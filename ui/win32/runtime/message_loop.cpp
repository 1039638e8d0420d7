// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/message_loop.h"

#include "ui/win32/runtime/form_window.h"

namespace tombwright::ui::win32 {

void deliverMessage(MSG& message) {
    // A message posted to the thread has no window, so no form is asked about it.
    if (message.hwnd != nullptr) {
        HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
        // A message the dialog manager took is already dealt with; dispatching it as well would
        // handle it twice.
        if (FormWindow::fromWindow(root) != nullptr && ::IsDialogMessageW(root, &message))
            return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void runMessageLoop(bool (*keepRunning)()) {
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and either ends the loop.
    while (keepRunning() && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        deliverMessage(message);
}

} // namespace tombwright::ui::win32
