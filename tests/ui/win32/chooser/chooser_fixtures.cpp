// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/chooser/chooser_fixtures.h"

#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/runtime/list_box_text.h"

#include <optional>
#include <stdexcept>

namespace tombwright::testing {

namespace {

// Builds the folder, host window and list boxes the chooser tests work on, and plays mouse input
// to a list. A gesture goes from an entry's text to its row through entryIndex, from the row to a
// point through entryCentre, and then to button messages sent straight to the list. Without
// exactly one matching entry there is no point, and the gesture returns false without sending
// anything. Otherwise it finishes with processPendingMessages, so that posted work is handled
// before the test looks at the result.
POINT entryCentre(HWND list, int index) {
    // An entry scrolled out of view has a rectangle outside the visible area, where a click would
    // miss it, so the list scrolls first.
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT area{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&area));
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

} // namespace

void setAttributes(const std::filesystem::path& entry, DWORD attributes) {
    // Read back after setting, because success of the call alone does not show that the attributes
    // were kept. A failed set and a failed read both end as INVALID_FILE_ATTRIBUTES.
    const DWORD kept = SetFileAttributesW(entry.c_str(), attributes)
                           ? GetFileAttributesW(entry.c_str())
                           : INVALID_FILE_ATTRIBUTES;
    // The invalid value has all bits set and would pass the mask test, so it is tested separately.
    // Extra bits are allowed: a hidden folder reads back as 0x12, and 0x12 & 0x2 is still 0x2.
    if (kept == INVALID_FILE_ATTRIBUTES || (kept & attributes) != attributes) {
        throw std::runtime_error("the scratch folder keeps no file attributes");
    }
}

TeamTree::TeamTree()
    : folder_({"a.wwp", "B.WWP", "c.txt", "x.wwpx", "x.wwp.bak", "readonly.wwp", "secret.wwp",
               "folder.wwp/", "hidden/team.wwp", "nested/n.wwp", "nested/inner/", "Zeta/"}) {
    setAttributes(folder_.path("readonly.wwp"), FILE_ATTRIBUTE_READONLY);
    setAttributes(folder_.path("secret.wwp"), FILE_ATTRIBUTE_HIDDEN);
    setAttributes(folder_.path("hidden"), FILE_ATTRIBUTE_HIDDEN);
}

HostWindow::HostWindow()
    : window_(CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr)) {}

// Destroying the host also destroys its child list boxes, so handles from addListBox end with it.
HostWindow::~HostWindow() {
    DestroyWindow(window_);
}

HWND HostWindow::addListBox(DWORD style) const {
    // LBS_NOINTEGRALHEIGHT keeps the height at 186; without it the list box would shrink to a
    // whole number of rows.
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | style, 0, 0,
                           153, 186, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
}

std::vector<std::wstring> entryTexts(HWND list) {
    std::vector<std::wstring> texts;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        texts.push_back(ui::win32::listBoxText(list, i));
    }
    return texts;
}

int entryIndex(HWND list, const std::wstring& text) {
    int found = -1;
    const std::vector<std::wstring> texts = entryTexts(list);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text) {
            // A second match makes the text ambiguous, so the answer is -1 as if there were none:
            // looking for "a" in a, b, a gives -1, not 0.
            if (found >= 0) {
                return -1;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

namespace {

// Where a click on the entry of that text lands, if the list has exactly one.
std::optional<LPARAM> entryPoint(HWND list, const std::wstring& text) {
    const int index = entryIndex(list, text);
    if (index < 0) {
        return std::nullopt;
    }
    const POINT at = entryCentre(list, index);
    return MAKELPARAM(at.x, at.y);
}

} // namespace

bool clickEntry(HWND list, const std::wstring& text) {
    const std::optional<LPARAM> point = entryPoint(list, text);
    if (!point) {
        return false;
    }
    const LPARAM where = *point;
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(list, WM_LBUTTONUP, 0, where);
    tombwright::testing::processPendingMessages();
    return true;
}

bool doubleClickEntry(HWND list, const std::wstring& text) {
    const std::optional<LPARAM> point = entryPoint(list, text);
    if (!point) {
        return false;
    }
    const LPARAM where = *point;
    // The sequence the system delivers for a double click: the second press comes as DBLCLK.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(list, WM_LBUTTONUP, 0, where);
    // The first press may have opened something that replaced the list's window.
    if (IsWindow(list)) {
        SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    }
    // The double click may have destroyed the window too, and then the release has nowhere to go.
    if (IsWindow(list)) {
        SendMessageW(list, WM_LBUTTONUP, 0, where);
    }
    tombwright::testing::processPendingMessages();
    return true;
}

} // namespace tombwright::testing
