// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <windows.h>

namespace tombwright::ui::win32 {

// Refills a list box as one change: it is emptied with its drawing held off and storage for
// every new entry set aside at once, and each entry goes straight to the list box's own window
// procedure, past the subclasses the chooser puts on its lists. The common controls' subclassing
// asks the system for the window's subclass chain on every message, which costs more than the
// list's own work on each of thousands of adds. Drawing resumes, the whole list redrawn, when
// the fill ends.
class ListBoxFill {
public:
    // `characters`: the texts' length together, without their terminators.
    ListBoxFill(HWND list, std::size_t entries, std::size_t characters);
    ~ListBoxFill();
    ListBoxFill(const ListBoxFill&) = delete;
    ListBoxFill& operator=(const ListBoxFill&) = delete;

    // Adds an entry at the end; its index, or LB_ERR.
    LRESULT add(const wchar_t* text);
    LRESULT add(const wchar_t* text, LPARAM data);

private:
    LRESULT listBoxProcedure(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND list_;
    WNDPROC procedure_;
};

} // namespace tombwright::ui::win32
