// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::win32 {

// Sizes the window so that its client area is this many pixels, frame and caption around it.
void setClientSize(HWND window, int width, int height);

// Centres the window on the work area of the screen it is on.
void centreOnScreen(HWND window);

} // namespace tombwright::win32
