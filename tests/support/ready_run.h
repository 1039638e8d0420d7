// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/bytes.h"
#include "tests/support/team_files.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tombwright::testing {

// The name the run tests give their team file in the run's folder.
inline constexpr std::string_view teamFileName = "Wg.wwp";

// The plain team file most runs start from: 600 bytes, the team Bravo at 30 with Alpha, its
// first worm, 17 bytes on, so its grave byte is at 250.
inline constexpr std::size_t readyTeamAt = 30;
inline constexpr std::size_t readyGraveAt = readyTeamAt + 220;
inline Bytes readyTeamFile() {
    return teamFile(600, readyTeamAt, u"Bravo", u"Alpha");
}

// What a run is given: the team file, written as Wg.wwp in the run's folder, the path's file
// name there, the two names typed and the grave chosen. As it stands it is the run most tests
// start from, the ready team file's names typed and the last grave, 7F, chosen; a row changes
// only what it is about: ReadyRun{.team = u"Brav"}.
struct ReadyRun {
    Bytes file = readyTeamFile();
    std::string_view fileName = teamFileName; // another name names no file
    std::u16string team = u"Bravo";
    std::u16string worm = u"Alpha";
    int grave = 0x7F; // the index in the grave list, which is the grave's code
};

} // namespace tombwright::testing
