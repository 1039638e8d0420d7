// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/scope_exit.h"

#include <windows.h>

namespace tombwright::ui::win32 {

struct RestoreSelection {
    HDC dc;
    HGDIOBJ previous;
    void operator()() const noexcept { ::SelectObject(dc, previous); }
};

// Selects a GDI object into a device context for as long as it lives, then puts back the one it
// replaced.
class SelectedObject : ScopeExit<RestoreSelection> {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : ScopeExit({dc, ::SelectObject(dc, object)}) {}
};

} // namespace tombwright::ui::win32
