// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <windows.h>

namespace tombwright::win32 {

// Owns a window and destroys it on every path. A window that the user or the system destroyed
// first must be let go of with release() from its WM_NCDESTROY.
class UniqueWindow {
public:
    UniqueWindow() = default;
    explicit UniqueWindow(HWND window) : window_(window) {}
    UniqueWindow(UniqueWindow&& other) noexcept : window_(other.release()) {}
    UniqueWindow& operator=(UniqueWindow&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueWindow(const UniqueWindow&) = delete;
    UniqueWindow& operator=(const UniqueWindow&) = delete;
    ~UniqueWindow() { reset(); }

    HWND get() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }
    HWND release() { return std::exchange(window_, nullptr); }
    void reset(HWND window = nullptr) {
        if (HWND old = std::exchange(window_, window); old != nullptr)
            ::DestroyWindow(old);
    }

private:
    HWND window_ = nullptr;
};

} // namespace tombwright::win32
