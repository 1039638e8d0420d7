// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/chooser/file_list_box.h"

#include "windows/shared/team_files.h"
#include "windows/win32/chooser/list_box_fill.h"
#include "windows/win32/chooser/list_box_text.h"

#include <commctrl.h>
#include <vector>

namespace tombwright::win32 {

namespace {

// The id and subclassProc together identify the subclass, so setting and removing it must use the
// same pair.
constexpr UINT_PTR subclassId = 1;

} // namespace

FileListBox::FileListBox(HWND list) : list_(list) {
    // The window keeps this object's address, so the object must not move while the subclass is
    // set.
    SetWindowSubclass(list_, subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
}

FileListBox::~FileListBox() {
    // Null once the window has been destroyed first, when WM_NCDESTROY has already removed the
    // subclass.
    if (list_) {
        RemoveWindowSubclass(list_, subclassProc, subclassId);
    }
}

void FileListBox::setPath(const std::wstring& directory) {
    path_ = directory;
    const std::vector<std::wstring> names =
        windows::listMatchingFiles(directory, windows::teamFilePattern());
    // The total length of the names, without terminators; ListBoxFill takes it and the count
    // before the first name is added.
    std::size_t characters = 0;
    for (const std::wstring& name : names) {
        characters += name.size();
    }
    ListBoxFill fill(list_, names.size(), characters);
    for (const std::wstring& name : names) {
        fill.add(name.c_str());
    }
}

std::wstring FileListBox::FileName() const {
    // LB_ERR means that nothing is selected, which gives an empty name.
    const auto selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? std::wstring() : listBoxText(list_, static_cast<int>(selected));
}

LRESULT CALLBACK FileListBox::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    auto& box = *reinterpret_cast<FileListBox*>(self);
    switch (message) {
    case WM_LBUTTONDBLCLK: {
        // The list box handles the click first, so its own work is finished before the handler
        // runs.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        const auto hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0 && box.dblClick_) {
            // The handler may destroy the list and this object with it: touch neither after.
            const std::function<void()> handler = box.dblClick_;
            // Calls the local copy, which outlives the box and its dblClick_ member.
            handler();
        }
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, subclassProc, subclassId);
        // Tells the destructor that the window is gone; the message itself still goes on to
        // DefSubclassProc below.
        box.list_ = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace tombwright::win32
