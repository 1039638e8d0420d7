// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/label_clipping.h"

#include <cwchar>

namespace tombwright::ui::win32 {

namespace {

// Ignores case, as Windows itself does when it matches window class names.
bool isClass(const ControlDesign& control, const wchar_t* windowClass) {
    return _wcsicmp(control.windowClass, windowClass) == 0;
}

bool isLabel(const ControlDesign& control) {
    return isClass(control, L"Static");
}

// The button type is a number in the style's low bits, not a set of flags, so it is masked out and
// compared whole: BS_DEFPUSHBUTTON, for one, shares a bit with BS_GROUPBOX.
bool isGroupBox(const ControlDesign& control) {
    return isClass(control, L"Button") && (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

RECT rectOf(const PixelRect& place) {
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

} // namespace

void LabelClipping::place(std::span<const ControlDesign> controls, const TwipsRect& frame,
                          UINT dpi) {
    // A second call, for another dpi, replaces the overlaps instead of adding to them.
    overlaps_.clear();
    for (const ControlDesign& label : controls) {
        if (!isLabel(label))
            continue;
        const RECT labelRect = rectOf(placeForDpi(label, frame, dpi));
        for (const ControlDesign& field : controls) {
            const RECT fieldRect = rectOf(placeForDpi(field, frame, dpi));
            RECT overlap{};
            // The label meets itself in this loop too, and isLabel drops it. Rectangles that only
            // touch at an edge do not intersect.
            if (isLabel(field) || isGroupBox(field) ||
                !::IntersectRect(&overlap, &labelRect, &fieldRect))
                continue;
            // Keeps the whole field, moved to the label's origin: for a label at (10, 20), a field
            // from (50, 18) to (120, 38) becomes (40, -2) to (110, 18).
            RECT inLabel = fieldRect;
            ::OffsetRect(&inLabel, -labelRect.left, -labelRect.top);
            overlaps_.push_back({label.id, inLabel});
        }
    }
}

void LabelClipping::exclude(HDC dc, int label) const {
    for (const Overlap& overlap : overlaps_) {
        if (overlap.label == label) {
            const RECT& field = overlap.field;
            ::ExcludeClipRect(dc, field.left, field.top, field.right, field.bottom);
        }
    }
}

} // namespace tombwright::ui::win32
