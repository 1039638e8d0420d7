// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tombwright::win32 {

// One entry of the drive list: the text the user sees, and the root directory it stands for.
struct DriveEntry {
    std::wstring text;
    std::wstring root;

    friend bool operator==(const DriveEntry&, const DriveEntry&) = default;
};

// Where the drive list gets its drives from; the chooser's tests put one of their own in.
class DriveSource {
public:
    virtual ~DriveSource() = default;
    virtual std::vector<DriveEntry> drives() const = 0;
};

// The drive letters of this machine with their volume labels, "c: [SYSTEM]".
std::unique_ptr<DriveSource> systemDriveSource();

// The drive that holds `path`: the one whose root is the longest prefix of it; -1 when none does.
int driveIndexOf(const std::vector<DriveEntry>& drives, const std::wstring& path);

// Where moving to drive `index` goes: the current directory when it lies on that drive, else the
// drive's root. There is one current directory per process, not one per drive.
std::wstring directoryOnDrive(const std::vector<DriveEntry>& drives, int index,
                              const std::wstring& currentDirectory);

} // namespace tombwright::win32
