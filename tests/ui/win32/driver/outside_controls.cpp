// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/driver/outside_controls.h"

#include "tests/ui/win32/driver/outside_process.h"
#include "tests/ui/win32/driver/polling.h"

#include <commctrl.h>

namespace tombwright::testing {

namespace {

// Long enough for a busy Wine server, short enough that a hung program fails the test.
constexpr UINT replyTimeoutMs = 5000;

// Every message that needs an answer goes through here, so a hung program costs at most the
// timeout. `result` starts at 0, and a send that gets no reply is read as a zero answer: an empty
// text, a count of nothing, a box that is not ticked.
LRESULT sendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, replyTimeoutMs,
                          &result);
    return static_cast<LRESULT>(result);
}

// The buffer starts zeroed, so a window that has gone gives an empty name. Names longer than 63
// characters come back cut.
std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

struct ClassSearch {
    const wchar_t* windowClass;
    std::vector<HWND> found;
};

// `context` points at the ClassSearch on controlsOfClass's stack. That works because
// EnumChildWindows makes its calls before it returns.
BOOL CALLBACK collectOfClass(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<ClassSearch*>(context);
    // Windows treats class names without regard to case, so L"Static" also finds a window that
    // reports "STATIC".
    if (::lstrcmpiW(classOf(window).c_str(), search.windowClass) == 0)
        search.found.push_back(window);
    return TRUE;
}

// Setting a selection by message makes the control send no notification, so the parent would never
// act on it. WM_COMMAND carries the control's id in the low word, the notification in the high
// word and the control's handle in lParam.
void notifyParent(HWND control, WORD notification) {
    sendWithTimeout(::GetParent(control), WM_COMMAND,
                    MAKEWPARAM(::GetDlgCtrlID(control), notification),
                    reinterpret_cast<LPARAM>(control));
}

} // namespace

std::vector<HWND> controlsOfClass(HWND window, const wchar_t* windowClass) {
    ClassSearch search{windowClass, {}};
    ::EnumChildWindows(window, collectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findControl(HWND window, const wchar_t* windowClass, std::wstring_view text) {
    for (HWND control : controlsOfClass(window, windowClass)) {
        // The whole text must match, case included, and the first match wins when several controls
        // share a text.
        if (textOf(control) == text)
            return control;
    }
    return nullptr;
}

HWND fieldAfterLabel(HWND window, std::wstring_view label) {
    const HWND found = findControl(window, L"Static", label);
    // The next sibling in z-order is the next one created only while nothing has reordered the
    // children. A label that comes last has none and gives null.
    return found == nullptr ? nullptr : ::GetWindow(found, GW_HWNDNEXT);
}

std::wstring textOf(HWND control) {
    const auto length = sendWithTimeout(control, WM_GETTEXTLENGTH, 0, 0);
    // One more than the length, since WM_GETTEXT counts the terminator in the size it is given but
    // not in its answer: "Grave:" has length 6, is read into 7 characters and cut back to the 6
    // copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        sendWithTimeout(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void typeText(HWND control, std::wstring_view text) {
    // A string_view need not end in a null character, which WM_SETTEXT relies on, so the text is
    // copied first.
    const std::wstring terminated(text);
    sendWithTimeout(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

void click(HWND button) {
    ::PostMessageW(button, BM_CLICK, 0, 0);
}

bool isChecked(HWND checkBox) {
    // A three-state box in its indeterminate state counts as not ticked.
    return sendWithTimeout(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void chooseComboEntry(HWND comboBox, int index) {
    // The selection is set, and the reply awaited, before the parent is told, so a handler that
    // asks for the current entry gets the new one.
    sendWithTimeout(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    notifyParent(comboBox, CBN_SELCHANGE);
}

void chooseListEntry(HWND listBox, int index) {
    sendWithTimeout(listBox, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    notifyParent(listBox, LBN_SELCHANGE);
}

std::vector<std::wstring> listEntries(HWND listBox) {
    std::vector<std::wstring> entries;
    // An error answers LB_ERR, which is -1, so the loop does not run and the list comes back
    // empty.
    const auto count = sendWithTimeout(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so the buffer must be made long enough beforehand,
        // terminator included.
        const auto length = sendWithTimeout(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
        entry.resize(static_cast<std::size_t>(sendWithTimeout(
            listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.data()))));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool waitUntilEnabled(HWND control, std::chrono::milliseconds timeout) {
    return pollUntil(timeout, [control] { return ::IsWindowEnabled(control) != FALSE; });
}

namespace {

struct BoxSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK matchMessageBox(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<BoxSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // #32770 is the class of every standard dialog, so any visible dialog of the process matches,
    // not just message boxes.
    if (owner == search.processId && ::IsWindowVisible(window) && classOf(window) == L"#32770") {
        search.found = window;
        // FALSE ends the enumeration at the first match. EnumWindows then returns FALSE too, which
        // is why the caller looks at `found` instead.
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::optional<MessageBoxSeen> answerMessageBox(DWORD processId, std::chrono::milliseconds timeout) {
    BoxSearch search{processId};
    if (!pollUntil(timeout, [&search] {
            ::EnumWindows(matchMessageBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        }))
        return std::nullopt;
    const HWND box = search.found;
    // The box's text is its static control with the id 0xFFFF.
    MessageBoxSeen seen{textOf(box), textOf(::GetDlgItem(box, 0xFFFF))};
    // The texts are read before this point because the box is destroyed once it is answered. A box
    // without a control of the id IDOK is posted the command itself, as its button would send it.
    const HWND ok = ::GetDlgItem(box, IDOK);
    if (ok != nullptr)
        click(ok);
    else
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Waiting for the box to go keeps a following call from finding the same box again. One that
    // stays up for ten seconds gives nothing, although its texts were read.
    if (!waitUntilGone(box, std::chrono::seconds(10)))
        return std::nullopt;
    return seen;
}

} // namespace tombwright::testing
