// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::ui::win32 {

// Sizes the window so that its client area is this many pixels, frame and caption around it.
void setClientSize(HWND window, int width, int height);

// Centres the window on the work area of the screen it is on.
void centreOnScreen(HWND window);

// Where a window of this style with a client area of this many pixels at `dpi` lies when centred
// on the work area of the primary screen: for a window made in its place at once, which saves
// moving it, and everything in it, after it was made.
RECT centredFrame(DWORD style, DWORD extendedStyle, int width, int height, UINT dpi);

} // namespace tombwright::ui::win32
