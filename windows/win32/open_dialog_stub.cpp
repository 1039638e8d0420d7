// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/open_dialog_stub.h"

#include "windows/win32/runtime/dpi.h"
#include "windows/win32/runtime/window_placement.h"

#include <filesystem>

namespace tombwright::win32 {

namespace {

// Runs a small window with two buttons and reports a choice through a plain function pointer. The
// constructor creates the window, fills it, then sizes and centres it, leaving show() to reveal
// it. Clicks reach handleMessage as WM_COMMAND, and both buttons unload the window, but only Open
// goes on to the callback.
constexpr FormClass openDialogClass{L"Tombwright.openDialog",
                                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME,
                                    WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW};
constexpr int command1Id = 201;
constexpr int command2Id = 202;

} // namespace

openDialog::openDialog(OpenFile openFile) : openFile_(openFile) {
    createWindow(openDialogClass, L"Select Your Team File");
    const UINT dpi = ::GetDpiForWindow(window());
    auto child = [&](int id, const wchar_t* text, int left) {
        ::CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          scaleForDpi(left, dpi), scaleForDpi(216, dpi), scaleForDpi(151, dpi),
                          scaleForDpi(25, dpi), window(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          ::GetModuleHandleW(nullptr), nullptr);
    };
    child(command1Id, L"Open", 0);
    child(command2Id, L"Cancel", 152);
    icons_ = loadWindowIcons(dpi);
    showIcons(window(), icons_);
    // The client area just holds the buttons: 152 + 151 = 303 wide, 216 + 25 = 241 high. Centring
    // comes last because it depends on the final size.
    setClientSize(window(), scaleForDpi(303, dpi), scaleForDpi(241, dpi));
    centreOnScreen(window());
}

openDialog::~openDialog() {
    // Destroying the window here lets its last messages still reach this class's handleMessage,
    // while icons_ is alive.
    unload();
}

void openDialog::show() {
    ::ShowWindow(window(), SW_SHOW);
    ::SetForegroundWindow(window());
}

LRESULT openDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == command1Id)
            command1Click();
        else if (LOWORD(wParam) == command2Id)
            unload();
        return 0;
    }
    return defaultHandling(message, wParam, lParam);
}

void openDialog::command1Click() {
    const std::wstring directory = std::filesystem::current_path().wstring() + L"\\";
    // The window is gone before the callback runs, but the object and openFile_ remain. The
    // callback's view of the directory lasts only for the call.
    unload();
    openFile_(directory, L"");
}

} // namespace tombwright::win32
