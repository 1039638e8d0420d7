// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The games' team files by the path the Win32 window tests still include; it goes once those
// tests take tests/support's own.
#include "tests/support/team_files.h"
