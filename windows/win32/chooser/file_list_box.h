// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <windows.h>

namespace tombwright::win32 {

// The list of one directory's team files, on a single-selection list box.
class FileListBox {
public:
    explicit FileListBox(HWND list);
    ~FileListBox();
    FileListBox(const FileListBox&) = delete;
    FileListBox& operator=(const FileListBox&) = delete;

    HWND handle() const { return list_; }

    // A double click of the primary button on a file, which the first click has already
    // selected. The handler may destroy the list.
    void onDblClick(std::function<void()> handler) { dblClick_ = std::move(handler); }

    // Lists the team files of `directory`, none selected.
    void setPath(const std::wstring& directory);
    const std::wstring& Path() const { return path_; }

    // The selected file's name without its directory; empty when none is selected.
    std::wstring FileName() const;

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    HWND list_;
    std::wstring path_;
    std::function<void()> dblClick_;
};

} // namespace tombwright::win32
