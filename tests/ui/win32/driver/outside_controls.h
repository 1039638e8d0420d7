// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// What a user, or a screen reader, does with another program's windows: find a control by its
// kind and text or by the label before it, type into it, choose, click, and read message boxes.
// Every message that carries a pointer is one that Windows (and Wine) copies across processes.
namespace tombwright::testing {

// The descendants of `window` of the class, in the order they were created.
std::vector<HWND> controlsOfClass(HWND window, const wchar_t* windowClass);

// The descendant of the class whose text is `text`, or null.
HWND findControl(HWND window, const wchar_t* windowClass, std::wstring_view text);

// The control created directly after the label with this text: the field the label names.
HWND fieldAfterLabel(HWND window, std::wstring_view label);

std::wstring textOf(HWND control);
void typeText(HWND control, std::wstring_view text);

// Posted, not sent: a sent click would not return while the click's message box is up.
void click(HWND button);

// Whether a check box is ticked.
bool isChecked(HWND checkBox);

// Chooses the entry of a drop-down list or a list box and tells its parent, as a choice by
// mouse would.
void chooseComboEntry(HWND comboBox, int index);
void chooseListEntry(HWND listBox, int index);
std::vector<std::wstring> listEntries(HWND listBox);

bool waitUntilEnabled(HWND control, std::chrono::milliseconds timeout);

struct MessageBoxSeen {
    std::wstring title;
    std::wstring text;
};

// Waits for a message box of the process, reads its title and text and presses its OK button;
// nothing when no box came within `timeout`.
std::optional<MessageBoxSeen> answerMessageBox(DWORD processId, std::chrono::milliseconds timeout);

} // namespace tombwright::testing
