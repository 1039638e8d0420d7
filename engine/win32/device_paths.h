// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tombwright::win32 {

// Whether CreateFileW would take the path to something other than a file on a disk: the device
// namespaces (\\.\, \??\, \\?\GLOBALROOT and every \\?\ form but a drive or UNC path), or a
// last component that is a reserved device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, CONIN$, CONOUT$), with or without an extension, in any letter case.
bool namesDevice(std::wstring_view path);

} // namespace tombwright::win32
