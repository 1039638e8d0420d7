// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/team_file.h"

#include <functional>

namespace tombwright::posix {

// How an open file is kept from other processes where the system has no share modes.
enum class SharingCheck {
    // A write lease: refused while any other process holds the file, and it makes every other
    // opener wait until the run lets go. Where the kernel refuses leases (not the owner, or a
    // filesystem without them) the /proc scan stands in.
    leaseThenProcScan,
    // Only the /proc scan, for testing it where leases would work.
    procScanOnly,
};

class PosixTeamFileAccess final : public TeamFileAccess {
public:
    explicit PosixTeamFileAccess(SharingCheck check = SharingCheck::leaseThenProcScan);

    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override;
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override;
    std::optional<FileIdentity> identityAt(std::u16string_view path) override;

    // Runs between the check that the path names a regular file and the open that gets access
    // to it: where a test swaps the path for something else.
    void setBetweenCheckAndOpen(std::function<void()> action) {
        betweenCheckAndOpen_ = std::move(action);
    }

private:
    std::unique_ptr<TeamFile> open(std::u16string_view path, bool forWriting);

    SharingCheck check_;
    std::function<void()> betweenCheckAndOpen_;
};

} // namespace tombwright::posix
