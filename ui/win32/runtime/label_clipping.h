// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/design_table.h"

#include <span>
#include <vector>
#include <windows.h>

namespace tombwright::ui::win32 {

// Keeps each label of a design from painting over the controls its place reaches into: a label
// fills its whole rectangle, and a design's places overlap a field's border by a pixel or two
// here and there. Group boxes, which hold the others, are not counted as reached into.
//
// A label asks its parent for its colours (WM_CTLCOLORSTATIC) with the device context it is
// about to paint with, before it paints anything; the parent hands that context to exclude().
class LabelClipping {
public:
    // Works out the overlaps of `controls` placed for `dpi`.
    void place(std::span<const ControlDesign> controls, const TwipsRect& frame, UINT dpi);
    // Takes the rectangles of the controls that `label` reaches into out of what `dc`, the
    // label's, may paint.
    void exclude(HDC dc, int label) const;

private:
    struct Overlap {
        int label;
        RECT field; // in the label's client coordinates
    };
    std::vector<Overlap> overlaps_;
};

} // namespace tombwright::ui::win32
