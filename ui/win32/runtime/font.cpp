// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/font.h"

#include "ui/win32/runtime/dpi.h"

namespace tombwright::ui::win32 {

// Makes a GDI font from a design at a given dpi and returns it as an owning handle. The size is
// fixed at creation, so another dpi needs another font.
UniqueFont createFont(const FontDesign& design, UINT dpi) {
    return UniqueFont(::CreateFontW(fontHeightForDpi(design.points, dpi), 0, 0, 0,
                                    design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, design.face));
}

} // namespace tombwright::ui::win32
