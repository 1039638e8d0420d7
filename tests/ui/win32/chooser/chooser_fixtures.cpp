// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/chooser/chooser_fixtures.h"

#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/runtime/list_box_text.h"

#include <atomic>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace tombwright::testing {

namespace {

std::wstring freshScratchPath() {
    static std::atomic<unsigned> counter{0};
    wchar_t temp[MAX_PATH + 1]{};
    if (GetTempPathW(MAX_PATH, temp) == 0) {
        throw std::runtime_error("no temporary folder");
    }
    for (;;) {
        const std::wstring candidate = canonicalPath(temp) + L"\\tombwright-chooser-" +
                                       std::to_wstring(GetCurrentProcessId()) + L'-' +
                                       std::to_wstring(counter++);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            return canonicalPath(candidate);
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            throw std::runtime_error("cannot create a scratch folder");
        }
    }
}

void removeTree(const std::wstring& root) {
    // Read-only and hidden entries would stop the removal on Windows.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(root, ignored);
}

void addEntry(const std::wstring& folder, const std::wstring& name, DWORD attributes) {
    const bool isFolder = name.ends_with(L'\\');
    const std::wstring path = folder + L'\\' + (isFolder ? name.substr(0, name.size() - 1) : name);
    if (isFolder) {
        std::filesystem::create_directories(path);
    } else {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot create a scratch file");
        }
        DWORD written = 0;
        WriteFile(file, "team", 4, &written, nullptr);
        CloseHandle(file);
    }
    if (attributes != FILE_ATTRIBUTE_NORMAL) {
        SetFileAttributesW(path.c_str(), attributes);
        // A filesystem that cannot keep the attribute would make a test of it pass vacuously.
        if ((GetFileAttributesW(path.c_str()) & attributes) != attributes) {
            throw std::runtime_error("the scratch folder keeps no file attributes");
        }
    }
}

POINT entryCentre(HWND list, int index) {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT area{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&area));
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

} // namespace

TeamTree::TeamTree() : root_(freshScratchPath()) {
    for (const wchar_t* name :
         {L"a.wwp", L"B.WWP", L"c.txt", L"x.wwpx", L"x.wwp.bak", L"folder.wwp\\",
          L"nested\\inner\\", L"nested\\n.wwp", L"Zeta\\", L"hidden\\", L"hidden\\team.wwp"}) {
        addEntry(root_, name, FILE_ATTRIBUTE_NORMAL);
    }
    addEntry(root_, L"readonly.wwp", FILE_ATTRIBUTE_READONLY);
    addEntry(root_, L"secret.wwp", FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(path(L"hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    if ((GetFileAttributesW(path(L"hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
        throw std::runtime_error("the scratch folder keeps no file attributes");
    }
}

TeamTree::~TeamTree() {
    removeTree(root_);
}

ScratchFolder::ScratchFolder() : path_(freshScratchPath()) {}

ScratchFolder::~ScratchFolder() {
    removeTree(path_);
}

void ScratchFolder::add(const std::wstring& name, DWORD attributes) const {
    addEntry(path_, name, attributes);
}

HostWindow::HostWindow()
    : window_(CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr)) {}

HostWindow::~HostWindow() {
    DestroyWindow(window_);
}

HWND HostWindow::addListBox(DWORD style) const {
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
    if (IsWindow(list)) {
        SendMessageW(list, WM_LBUTTONUP, 0, where);
    }
    tombwright::testing::processPendingMessages();
    return true;
}

std::wstring canonicalPath(const std::wstring& path) {
    wchar_t full[MAX_PATH + 1]{};
    if (GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr) == 0) {
        return path;
    }
    wchar_t longer[MAX_PATH + 1]{};
    std::wstring result = GetLongPathNameW(full, longer, MAX_PATH) != 0 ? longer : full;
    while (result.size() > 3 && result.ends_with(L'\\')) {
        result.pop_back();
    }
    return result;
}

} // namespace tombwright::testing
