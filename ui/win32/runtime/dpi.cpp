// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/dpi.h"

#include <cmath>

namespace tombwright::ui::win32 {

// Converts design lengths and point sizes to whole pixels, rounding to the nearest.
int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixelAtDesignDpi));
}

int scaleForDpi(int pixelsAtDesignDpi, UINT dpi) {
    return ::MulDiv(pixelsAtDesignDpi, static_cast<int>(dpi), static_cast<int>(designDpi));
}

int fontHeightForDpi(double points, UINT dpi) {
    // 8.25 points at 96 dpi is 8.25 * 96 / 72 = 11, returned as -11.
    return -static_cast<int>(std::lround(points * dpi / 72.0));
}

} // namespace tombwright::ui::win32
