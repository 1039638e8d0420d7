// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/gdi_object.h"

#include <windows.h>

namespace tombwright::ui::win32 {

// Describes a font by face, point size and weight, independent of dpi, and declares its creation.
struct FontDesign {
    const wchar_t* face;
    double points;
    bool bold;
};

UniqueFont createFont(const FontDesign& design, UINT dpi);

} // namespace tombwright::ui::win32
