// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// Combo1 is drawn by the form (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS): a combo box draws its own
// text at the top of its field, which the design's field, taller than the small font's line,
// shows off centre at a high dpi.
namespace tombwright::ui::win32 {

// The height of one entry of the dropped list: a line of `font`, as the list would give it.
int graveEntryHeight(HWND form, HFONT font);

// One entry of Combo1, in its field or in its dropped list: the grave's text centred in the
// height, light grey on the field's black, in the system's highlight when selected.
void drawGraveEntry(const DRAWITEMSTRUCT& item, HFONT font, HBRUSH fieldBrush);

} // namespace tombwright::ui::win32
