// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tombwright {

// How a grave change ended. The window shows its own box for each and ignores this; it is for
// callers that need to tell one failure from another.
enum class RunEnd {
    succeeded,
    nameTooShort,
    teamNotFound,
    wormNotFound,
    loadFailed,
    searchOrWriteFailed,
    // Refused before the write, for what the team's present grave byte says.
    customGraveRefused,
    defaultGraveRefused,
    // The write failed, and the file could not be made as it was for certain.
    graveMayBeWritten,
};

struct RunResult {
    RunEnd end = RunEnd::succeeded;
    // The caught failure's own words; empty unless the run ended in a stage's failure.
    std::string reason;

    friend bool operator==(const RunResult&, const RunResult&) = default;
};

} // namespace tombwright
