// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>
// The common controls' header needs the types of <windows.h> first.
#include <commctrl.h>
