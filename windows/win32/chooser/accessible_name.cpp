// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/chooser/accessible_name.h"

namespace tombwright::win32 {

void setAccessibleName(HWND, const wchar_t*) {}

} // namespace tombwright::win32
