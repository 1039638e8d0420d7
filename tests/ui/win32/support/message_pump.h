// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <windows.h>

namespace tombwright::testing {

// Delivers every message now waiting for this thread, as the program's own loop would: through
// the dialog manager of the form it is meant for.
void processPendingMessages();

// Delivers messages until `done` holds or `timeout` passes; says whether it held.
bool processMessagesUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Posts a key's press and release to the window, as the keyboard would to the focused control,
// and delivers them.
void pressKey(HWND window, UINT virtualKey);

} // namespace tombwright::testing
