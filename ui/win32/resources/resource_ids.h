// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the resource script and the code; the resource compiler reads only the defines.
#define programIconId 1
