// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// The ids of the processes that run the program file `name` (compared without regard to letter
// case) in this session, which under Wine is this Wine prefix. Throws when the processes cannot
// be listed.
std::vector<DWORD> processesNamed(std::wstring_view name);

} // namespace tombwright::testing
