// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// Design units and how they become pixels on a screen of a given dpi.
namespace tombwright::ui::win32 {

inline constexpr UINT designDpi = 96;
inline constexpr int twipsPerPixelAtDesignDpi = 15;

// Pixels at 96 dpi, to the nearest pixel.
int twipsToPixels(int twips);

// The same length on a screen of `dpi`.
int scaleForDpi(int pixelsAtDesignDpi, UINT dpi);

// A font's height for CreateFontW: negative, so that it sizes the characters rather than the
// cell, as a point size does.
int fontHeightForDpi(double points, UINT dpi);

} // namespace tombwright::ui::win32
