// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/list_box_fill.h"

namespace tombwright::ui::win32 {

// Empties the list with drawing off, then reserves bytes for the texts and one terminator each: 2
// entries of 12 characters together take 28. Adds go to the window class's procedure, read once
// here, and destruction redraws the list.
ListBoxFill::ListBoxFill(HWND list, std::size_t entries, std::size_t characters)
    : list_(list), procedure_(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(list, GCLP_WNDPROC))) {
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    ::SendMessageW(list_, LB_INITSTORAGE, static_cast<WPARAM>(entries),
                   static_cast<LPARAM>((characters + entries) * sizeof(wchar_t)));
}

ListBoxFill::~ListBoxFill() {
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list_, nullptr, TRUE);
}

LRESULT ListBoxFill::add(const wchar_t* text) {
    return listBoxProcedure(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT ListBoxFill::add(const wchar_t* text, LPARAM data) {
    const LRESULT index = add(text);
    // LB_ERR and LB_ERRSPACE are both negative, so a failed add attaches no data and the caller
    // gets the code.
    if (index >= 0) {
        listBoxProcedure(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    return index;
}

LRESULT ListBoxFill::listBoxProcedure(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::CallWindowProcW(procedure_, list_, message, wParam, lParam);
}

} // namespace tombwright::ui::win32
