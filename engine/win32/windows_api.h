// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// <windows.h> without the parts that clash with standard C++ (the min and max macros) or that
// the engine never uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
