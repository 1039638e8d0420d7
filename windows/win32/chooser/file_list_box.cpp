// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/chooser/file_list_box.h"

#include "windows/shared/team_files.h"
#include "windows/win32/chooser/list_box_text.h"

#include <commctrl.h>

namespace tombwright::win32 {

namespace {

constexpr UINT_PTR subclassId = 1;

} // namespace

FileListBox::FileListBox(HWND list) : list_(list) {
    SetWindowSubclass(list_, subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
}

FileListBox::~FileListBox() {
    if (list_) {
        RemoveWindowSubclass(list_, subclassProc, subclassId);
    }
}

void FileListBox::setPath(const std::wstring& directory) {
    path_ = directory;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& name :
         windows::listMatchingFiles(directory, windows::teamFilePattern())) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

std::wstring FileListBox::FileName() const {
    const auto selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? std::wstring() : listBoxText(list_, static_cast<int>(selected));
}

LRESULT CALLBACK FileListBox::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    auto& box = *reinterpret_cast<FileListBox*>(self);
    switch (message) {
    case WM_LBUTTONDBLCLK: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        const auto hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0 && box.dblClick_) {
            // The handler may destroy the list and this object with it: touch neither after.
            const std::function<void()> handler = box.dblClick_;
            handler();
        }
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, subclassProc, subclassId);
        box.list_ = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace tombwright::win32
