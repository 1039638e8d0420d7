// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::win32 {

// Makes screen readers name `control` `name`, for a control without a label of its own. The name
// must outlive the control.
void setAccessibleName(HWND control, const wchar_t* name);

} // namespace tombwright::win32
