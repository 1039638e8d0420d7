// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/shared/drive_source.h"

#include <utility>
#include <vector>

namespace tombwright::windows::testing {

// Drives fixed up front, for choosers under test: a drive that cannot be read is one whose root
// does not exist.
class FixedDriveSource final : public DriveSource {
public:
    explicit FixedDriveSource(std::vector<DriveEntry> entries) : entries_(std::move(entries)) {}
    std::vector<DriveEntry> drives() const override { return entries_; }

private:
    std::vector<DriveEntry> entries_;
};

} // namespace tombwright::windows::testing
