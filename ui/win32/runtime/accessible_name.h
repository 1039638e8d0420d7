// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::ui::win32 {

// Makes screen readers name `control` `name`: the control answers WM_GETOBJECT with the system's
// own accessible object for it, but for the name. For controls without a label to be named
// after. `name` must outlive the control.
void setAccessibleName(HWND control, const wchar_t* name);

} // namespace tombwright::ui::win32
