// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/grave_change_window.h"
#include "engine/run_result.h"
#include "engine/team_file.h"

namespace tombwright {

// One whole grave change: tests the names in Text2 and Text3, loads the team file named by
// Text1, finds the team's record, writes Combo1's chosen grave code into it unless the grave
// there is one the game needs kept, and reports the outcome in the window. Every run that gets past
// the name test leaves the window idle again. The window needs nothing of the result; it says how
// the run ended, for tests.
RunResult changeGrave(GraveChangeWindow& window, TeamFileAccess& files = platformTeamFileAccess());

} // namespace tombwright
