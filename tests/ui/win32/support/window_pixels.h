// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// What a window shows in a rectangle of its client area, read back from what was painted: one
// colour per pixel, row by row from the top.
class WindowPixels {
public:
    WindowPixels(HWND window, const RECT& area);

    int width() const { return width_; }
    int height() const { return height_; }
    // At a point of the rectangle, counted from its top left corner.
    COLORREF at(int x, int y) const;

    friend bool operator==(const WindowPixels&, const WindowPixels&) = default;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace tombwright::testing
