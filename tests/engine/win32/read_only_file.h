// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <windows.h>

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

} // namespace tombwright::testing
