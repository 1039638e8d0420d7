// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/shared/drive_source.h"

#include <utility>
#include <vector>

namespace tombwright::testing {

// Drives fixed up front, for choosers under test: a drive that cannot be read is one whose root
// does not exist.
class FixedDriveSource final : public windows::DriveSource {
public:
    explicit FixedDriveSource(std::vector<windows::DriveEntry> entries)
        : entries_(std::move(entries)) {}
    std::vector<windows::DriveEntry> drives() const override { return entries_; }

private:
    std::vector<windows::DriveEntry> entries_;
};

} // namespace tombwright::testing

// By the name the Win32 window tests still use; it goes once they take this one.
namespace tombwright::windows::testing {
using tombwright::testing::FixedDriveSource;
} // namespace tombwright::windows::testing
