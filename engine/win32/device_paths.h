// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tombwright::win32 {

// Whether the path names something other than a file on a disk by its spelling alone: the
// device namespaces (\\.\, \??\, \\?\GLOBALROOT and every \\?\ form but a drive or UNC path),
// or a last component that is a reserved device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, with the digits 1 to 3 in superscript too, CONIN$, CONOUT$), in any letter case and
// followed by anything the system drops when it reads the name: a colon, an extension, trailing
// dots and spaces.
bool namesDevice(std::wstring_view path);

// Whether the system resolves the path into a device namespace, as GetFullPathNameW (and
// CreateFileW with it) turns a reserved name in any spelling into \\.\NAME. A path the system
// cannot resolve counts as one: nothing shows where it leads.
bool resolvesToDevice(std::wstring_view path);

} // namespace tombwright::win32
