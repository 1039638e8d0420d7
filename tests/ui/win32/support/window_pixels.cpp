// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/support/window_pixels.h"

#include "ui/win32/runtime/gdi_object.h"
#include "ui/win32/runtime/selected_object.h"

namespace tombwright::testing {

namespace {

// ReleaseDC needs the window that GetDC was given, so the handle is kept next to the DC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc() { ::ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A DC made by CreateCompatibleDC is freed with DeleteDC, not ReleaseDC. It starts out with a 1 by
// 1 monochrome bitmap, so a canvas must be selected before anything is copied into it.
class MemoryDc {
public:
    MemoryDc() : dc_(::CreateCompatibleDC(nullptr)) {}
    ~MemoryDc() { ::DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

} // namespace

// `pixels_` has its full size, all zeros, before any GDI call, so at() has something to read even
// when the canvas cannot be made.
WindowPixels::WindowPixels(HWND window, const RECT& area)
    : width_(area.right - area.left), height_(area.bottom - area.top),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width_;
    format.bmiHeader.biHeight = -height_; // top row first
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, rows need no padding, so the canvas is one unbroken run of width times
    // height values.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const ui::win32::GdiObject<HBITMAP> canvas(
        ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas || bits == nullptr)
        return;
    const WindowDc source(window);
    const MemoryDc copy;
    {
        const ui::win32::SelectedObject selected(copy.get(), canvas.get());
        ::BitBlt(copy.get(), 0, 0, width_, height_, source.get(), area.left, area.top, SRCCOPY);
        ::GdiFlush();
    }
    // `bits` is the canvas's own memory: GDI may batch the BitBlt, so it is read only after
    // GdiFlush, and it is copied out because it goes away with the canvas.
    const auto* row = static_cast<const std::uint32_t*>(bits);
    pixels_.assign(row, row + pixels_.size());
}

// In an area 10 wide, point (3, 2) is element 23. A pixel of 0x00FF8000 gives red 255, green 128
// and blue 0; the top byte is dropped.
COLORREF WindowPixels::at(int x, int y) const {
    const std::uint32_t pixel =
        pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x));
    // A DIB holds blue, green, red from the lowest byte up; a COLORREF red first.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace tombwright::testing
