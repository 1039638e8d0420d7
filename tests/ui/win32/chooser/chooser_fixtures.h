// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/current_directory.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// Gives a file or folder these attributes. Throws when the file system does not keep them, since
// a test of an attribute would then pass without the attribute.
void setAttributes(const std::filesystem::path& entry, DWORD attributes);

// A scratch folder of team files and others:
//   a.wwp  B.WWP  c.txt  x.wwpx  x.wwp.bak  readonly.wwp (read-only)  secret.wwp (hidden)
//   folders: folder.wwp, hidden (hidden) holding team.wwp, nested holding n.wwp and inner, Zeta
class TeamTree {
public:
    TeamTree();

    // Full paths in the system's notation, without a trailing backslash.
    std::wstring root() const { return folder_.path().wstring(); }
    std::wstring path(const std::wstring& relative) const { return root() + L'\\' + relative; }

private:
    ScratchFolder folder_;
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

} // namespace tombwright::testing
