#pragma once

#include "grave_change_window.h"
#include "team_file.h"

namespace tombwright {

// One whole grave change: tests the names in Text2 and Text3, loads the team file named by
// Text1, finds the team's record, writes Combo1's chosen grave code into it and reports the
// outcome. Every run that gets past the name test leaves the window idle again.
void changeGrave(GraveChangeWindow& window, TeamFileAccess& files = platformTeamFileAccess());

} // namespace tombwright
