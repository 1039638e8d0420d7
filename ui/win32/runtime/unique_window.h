// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <windows.h>

namespace tombwright::ui::win32 {

// Owns a window and destroys it on every path. A window that the user or the system destroyed
// first must be let go of with release() from its WM_NCDESTROY.
using UniqueWindow = UniqueResource<NullHandleTraits<HWND, &::DestroyWindow>>;

} // namespace tombwright::ui::win32
