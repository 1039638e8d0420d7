#pragma once

#include "team_file.h"

namespace tombwright::posix {

// How an open file is kept from other processes where the system has no share modes.
enum class SharingCheck {
    // A write lease: refused while any other process holds the file, and it makes every other
    // opener wait until the run lets go. Where the kernel refuses leases (not the owner, or a
    // filesystem without them) the /proc scan stands in.
    LeaseThenProcScan,
    // Only the /proc scan, for testing it where leases would work.
    ProcScanOnly,
};

class PosixTeamFileAccess final : public TeamFileAccess {
public:
    explicit PosixTeamFileAccess(SharingCheck check = SharingCheck::LeaseThenProcScan);

    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override;
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override;

private:
    std::unique_ptr<TeamFile> open(std::u16string_view path, bool forWriting);

    SharingCheck check_;
};

} // namespace tombwright::posix
