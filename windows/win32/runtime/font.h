// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/win32/runtime/gdi_object.h"

#include <windows.h>

namespace tombwright::win32 {

// Creates an owned GDI font for a given DPI from a face, point size and bold flag.
struct FontDesign {
    const wchar_t* face;
    double points;
    bool bold;
};

UniqueFont createFont(const FontDesign& design, UINT dpi);

} // namespace tombwright::win32
