// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/current_directory.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// A scratch folder of team files and others, removed with everything in it afterwards:
//   a.wwp  B.WWP  c.txt  x.wwpx  x.wwp.bak  readonly.wwp (read-only)  secret.wwp (hidden)
//   folders: folder.wwp, hidden (hidden) holding team.wwp, nested holding n.wwp and inner, Zeta
class TeamTree {
public:
    TeamTree();
    ~TeamTree();
    TeamTree(const TeamTree&) = delete;
    TeamTree& operator=(const TeamTree&) = delete;

    // Full paths in the system's notation, without a trailing backslash.
    const std::wstring& root() const { return root_; }
    std::wstring path(const std::wstring& relative) const { return root_ + L'\\' + relative; }

private:
    std::wstring root_;
};

// An empty scratch folder of its own, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // Creates a file, or a folder when the name ends in a backslash, with these attributes.
    void add(const std::wstring& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const;

private:
    std::wstring path_;
};

// A plain top-level window to put a bare list box on; destroyed with the object.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND get() const { return window_; }
    // A list box child of the given style, 153 x 186 pixels.
    HWND addListBox(DWORD style) const;

private:
    HWND window_;
};

// The texts of a list box's entries, top to bottom.
std::vector<std::wstring> entryTexts(HWND list);
// The index of the one entry with this text; -1 when there is none.
int entryIndex(HWND list, const std::wstring& text);

// Mouse gestures on the one entry with the given text, as the system delivers them to the list;
// false when there is no such entry.
[[nodiscard]] bool clickEntry(HWND list, const std::wstring& text);
[[nodiscard]] bool doubleClickEntry(HWND list, const std::wstring& text);
// A path as the system writes it: long names, no trailing backslash but a root's.
std::wstring canonicalPath(const std::wstring& path);

} // namespace tombwright::testing
