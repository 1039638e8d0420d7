// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <windows.h>

namespace tombwright::ui::win32 {

// Owns one GDI object (a font, a brush or a pen) and deletes it on every path. Whoever selected
// it into a device context or handed it to a control must be done with it before it goes.
template <typename Handle>
using GdiObject = UniqueResource<NullHandleTraits<Handle, &::DeleteObject>>;

using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;

} // namespace tombwright::ui::win32
