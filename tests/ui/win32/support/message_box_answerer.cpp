// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/support/message_box_answerer.h"

#include <algorithm>
#include <stdexcept>

namespace tombwright::testing {

namespace {

// Answers the message boxes of one thread for as long as a MessageBoxAnswerer lives. Its
// constructor hooks the thread's window activations, and the static hook procedure reaches the
// object through this pointer, as Windows hands it no data of the caller's. Each new box has its
// contents recorded first and then gets the chosen button's click by post, so the box handles it
// in its own message loop after the hook has returned. The object must be destroyed on the thread
// that made it, because the pointer is per thread.
thread_local MessageBoxAnswerer* current = nullptr;

// The ids that MessageBoxW gives its text and its icon, on Windows and under Wine.
constexpr int boxTextId = 0xFFFF;
constexpr int windowsIconId = 0x0014;
constexpr int wineIconId = 0x0440;
constexpr int buttonIds[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDHELP};

// This is the class of ordinary dialogs too, so any of those activated on the thread is answered
// as well. A longer class name is cut to 15 characters and cannot match.
bool isMessageBox(HWND window) {
    wchar_t name[16]{};
    ::GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

// The extra character is room for the terminator; the second resize drops it again. A control that
// doesn't exist gives an empty text.
std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool showsIcon(HWND box) {
    for (int id : {windowsIconId, wineIconId}) {
        HWND icon = ::GetDlgItem(box, id);
        // The style bit is the icon's own; IsWindowVisible would also ask whether the box is
        // shown, which it may not be yet during activation.
        if (icon != nullptr && (::GetWindowLongPtrW(icon, GWL_STYLE) & WS_VISIBLE) != 0 &&
            ::SendMessageW(icon, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::function<std::wstring()> note, int answer)
    : note_(std::move(note)), answer_(answer) {
    if (current != nullptr)
        throw std::logic_error("a message box answerer is already answering on this thread");
    hook_ = ::SetWindowsHookExW(WH_CBT, &hookProcedure, nullptr, ::GetCurrentThreadId());
    if (hook_ == nullptr)
        throw std::runtime_error("SetWindowsHookExW(WH_CBT) failed");
    // Set only once the hook is in place: a constructor that throws gets no destructor call to
    // clear it.
    current = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    ::UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK MessageBoxAnswerer::hookProcedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current != nullptr) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (isMessageBox(window))
            current->answer(window);
    }
    // Passed on in every case, since a nonzero result from this hook would prevent the activation.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void MessageBoxAnswerer::answer(HWND box) {
    // A box is activated again whenever it gets the focus back; answer it once.
    if (std::find(answered_.begin(), answered_.end(), box) != answered_.end())
        return;
    // Noted before the rest, so an activation caused by the steps below finds the box already
    // listed.
    answered_.push_back(box);

    AnsweredBox seen;
    seen.title = textOf(box);
    seen.text = textOf(::GetDlgItem(box, boxTextId));
    seen.owner = ::GetWindow(box, GW_OWNER);
    seen.showsIcon = showsIcon(box);
    for (int id : buttonIds) {
        HWND button = ::GetDlgItem(box, id);
        if (button != nullptr && (::GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE) != 0)
            seen.buttons.push_back(id);
    }
    // Runs while the box is still open, before its answer is posted, so the note tells the state
    // behind the box.
    if (note_)
        seen.noted = note_();
    boxes_.push_back(std::move(seen));
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, answer_)));
}

} // namespace tombwright::testing
