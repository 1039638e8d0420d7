// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/file_list_box.h"

#include "ui/shared/team_files.h"
#include "ui/win32/chooser/list_box_fill.h"
#include "ui/win32/runtime/list_box_text.h"

#include <commctrl.h>
#include <vector>

namespace tombwright::ui::win32 {

// Lists the names that match the team file pattern in one directory and reports double clicks on
// them. The subclass sees each of the list's messages first and passes every one on.
FileListBox::FileListBox(HWND list)
    : subclass_(list, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
          return subclassProc(window, message, wParam, lParam);
      }) {}

void FileListBox::setPath(const std::wstring& directory) {
    path_ = directory;
    const std::vector<std::wstring> names =
        shared::listMatchingFiles(directory, shared::teamFilePattern());
    // Names of 5 and 7 characters give 12; the fill itself allows for their terminators.
    std::size_t characters = 0;
    for (const std::wstring& name : names) {
        characters += name.size();
    }
    // Drawing resumes in the fill's destructor, so it has to outlive the last add.
    ListBoxFill fill(handle(), names.size(), characters);
    for (const std::wstring& name : names) {
        fill.add(name.c_str());
    }
}

std::wstring FileListBox::FileName() const {
    const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? std::wstring() : listBoxText(handle(), static_cast<int>(selected));
}

LRESULT FileListBox::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDBLCLK) {
        // The list box handles the click first, because the handler may leave no window to pass it
        // to.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        // The click's lParam is already in client coordinates, as this message expects.
        const auto hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0 && dblClick_) {
            // The handler may destroy the list and this object with it: touch neither after.
            const std::function<void()> handler = dblClick_;
            handler();
        }
        return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace tombwright::ui::win32
