// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scratch folder and the plain team file by the names the Win32 window tests still use;
// they go once those tests take tests/support's own.
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"

namespace tombwright::testing {

using ScratchDir = ScratchFolder;

} // namespace tombwright::testing
