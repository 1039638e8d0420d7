// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/win32/windows_api.h"

#include <filesystem>

namespace tombwright::testing {

// Marks a file read-only for as long as it lives, so the scratch folder can still be removed.
class ReadOnlyAttribute {
public:
    explicit ReadOnlyAttribute(std::filesystem::path marked) : file_(std::move(marked)) {
        set_ = ::SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
    }
    ~ReadOnlyAttribute() { ::SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnlyAttribute(const ReadOnlyAttribute&) = delete;
    ReadOnlyAttribute& operator=(const ReadOnlyAttribute&) = delete;
    bool set() const { return set_; }

private:
    std::filesystem::path file_;
    bool set_ = false;
};

// Wine run as root opens read-only files for writing all the same, as Linux does for root: such
// a test can only skip itself there, and runs again as an unprivileged user.
inline bool openingForWritingIsRefused(const std::filesystem::path& tried) {
    const HANDLE handle =
        ::CreateFileW(tried.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(handle);
    return false;
}

} // namespace tombwright::testing
