// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/unique_icon.h"

#include <windows.h>

namespace tombwright::ui::win32 {

// The program's icon in the sizes a window shows it at its dpi: the caption's small one and
// the task switcher's large one.
struct WindowIcons {
    UniqueIcon small;
    UniqueIcon large;
};

WindowIcons loadWindowIcons(UINT dpi);

// The window keeps showing these until it is given others, so they must outlive it.
void showIcons(HWND window, const WindowIcons& icons);

} // namespace tombwright::ui::win32
