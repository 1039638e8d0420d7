// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <windows.h>

namespace tombwright::win32 {

// Owns an icon loaded without LR_SHARED and destroys it on every path; a window showing it must
// be gone, or have been given another, first.
class UniqueIcon {
public:
    UniqueIcon() = default;
    explicit UniqueIcon(HICON icon) : icon_(icon) {}
    UniqueIcon(UniqueIcon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
    UniqueIcon& operator=(UniqueIcon&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.icon_, nullptr));
        return *this;
    }
    UniqueIcon(const UniqueIcon&) = delete;
    UniqueIcon& operator=(const UniqueIcon&) = delete;
    ~UniqueIcon() { reset(); }

    HICON get() const { return icon_; }
    explicit operator bool() const { return icon_ != nullptr; }
    void reset(HICON icon = nullptr) {
        if (HICON old = std::exchange(icon_, icon); old != nullptr)
            ::DestroyIcon(old);
    }

private:
    HICON icon_ = nullptr;
};

} // namespace tombwright::win32
