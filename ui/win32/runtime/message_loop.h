// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::ui::win32 {

// Hands one message to the dialog manager of the form it is meant for (Tab and the other
// navigation keys), or else translates and dispatches it.
void deliverMessage(MSG& message);

// Delivers messages until `keepRunning` says no more. The program never posts WM_QUIT: a queued
// one would make every later message box return at once.
void runMessageLoop(bool (*keepRunning)());

} // namespace tombwright::ui::win32
