// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/grave_list_drawing.h"

#include "ui/win32/form1_design.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/selected_object.h"

#include <string>

namespace tombwright::ui::win32 {

namespace {

// Measures and paints the entries of the owner-drawn grave list. Painting fills the background
// first, then fetches the entry's string from the combo box and draws it over the fill, and puts
// the focus rectangle on top. The combo box keeps the strings, so nothing is cached here.
std::wstring entryText(HWND combo, UINT index) {
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    // CB_ERR is -1, so a failed query ends here along with an empty entry.
    if (length <= 0)
        return {};
    // CB_GETLBTEXT also writes a terminating null, which the reported length leaves out: a
    // 5-character entry needs room for 6, and the resize below cuts it back to 5.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

} // namespace

int graveEntryHeight(HWND form, HFONT font) {
    HDC dc = ::GetDC(form);
    TEXTMETRICW metrics{};
    {
        // The inner block ends the font's selection before the device context is released.
        const SelectedObject selected(dc, font);
        ::GetTextMetricsW(dc, &metrics);
    }
    ::ReleaseDC(form, dc);
    return metrics.tmHeight;
}

void drawGraveEntry(const DRAWITEMSTRUCT& item, HFONT font, HBRUSH fieldBrush) {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &item.rcItem, selected ? ::GetSysColorBrush(COLOR_HIGHLIGHT) : fieldBrush);
    // An empty list has no entry to show, only its focus.
    if (item.itemID != static_cast<UINT>(-1)) {
        const std::wstring text = entryText(item.hwndItem, item.itemID);
        const SelectedObject selectedFont(dc, font);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, (item.itemState & ODS_DISABLED) != 0 ? ::GetSysColor(COLOR_GRAYTEXT)
                           : selected                           ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                                : fieldTextColour);
        // One pixel in from the left, where the combo box puts its own text.
        RECT area = item.rcItem;
        area.left += 1;
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // Stands outside the entry test so that an empty list still shows its focus. ODS_NOFOCUSRECT
    // is set while the system hides keyboard cues.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0)
        ::DrawFocusRect(dc, &item.rcItem);
}

} // namespace tombwright::ui::win32
