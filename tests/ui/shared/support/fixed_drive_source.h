// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared/drive_source.h"

#include <utility>
#include <vector>

namespace tombwright::testing {

// Drives fixed up front, for choosers under test: a drive that cannot be read is one whose root
// does not exist.
class FixedDriveSource final : public ui::shared::DriveSource {
public:
    explicit FixedDriveSource(std::vector<ui::shared::DriveEntry> entries)
        : entries_(std::move(entries)) {}
    std::vector<ui::shared::DriveEntry> drives() const override { return entries_; }

private:
    std::vector<ui::shared::DriveEntry> entries_;
};

} // namespace tombwright::testing
