// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <windows.h>

namespace tombwright::ui::win32 {

// Owns an icon loaded without LR_SHARED and destroys it on every path; a window showing it must
// be gone, or have been given another, first.
using UniqueIcon = UniqueResource<NullHandleTraits<HICON, &::DestroyIcon>>;

} // namespace tombwright::ui::win32
