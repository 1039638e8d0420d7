// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/form1_controls.h"

#include "ui/win32/form1_design.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/message_box.h"
#include "ui/win32/runtime/wide_text.h"

namespace tombwright::ui::win32 {

namespace {

// The form's control of the design's name that the engine gives it; every name the engine
// gives is one of the form's.
template <typename Id> Form1Control controlOf(Id id) {
    return *form1ControlNamed(controlName(id));
}

} // namespace

std::u16string Form1Controls::text(TextBox box) const {
    return toU16(windowText((*windows_)[controlOf(box)]));
}

int Form1Controls::graveListIndex() const {
    return static_cast<int>(::SendMessageW((*windows_)[Form1Control::Combo1], CB_GETCURSEL, 0, 0));
}

std::int32_t Form1Controls::graveItemData(int index) const {
    return static_cast<std::int32_t>(::SendMessageW((*windows_)[Form1Control::Combo1],
                                                    CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

std::u16string Form1Controls::graveListText(int index) const {
    HWND combo = (*windows_)[Form1Control::Combo1];
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(
        combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
    return toU16(text);
}

void Form1Controls::setEnabled(Control control, bool enabled) {
    ::EnableWindow((*windows_)[controlOf(control)], enabled ? TRUE : FALSE);
}

void Form1Controls::setStatusText(std::u16string_view text) {
    HWND bar = (*windows_)[Form1Control::stat1];
    const std::wstring line = toWide(text);
    ::SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // A run does not return to the message loop until its message box, so paint the line now.
    ::UpdateWindow(bar);
}

void Form1Controls::showMessage(std::u16string_view text, std::u16string_view title) {
    win32::showMessage(form_, toWide(text), toWide(title));
}

} // namespace tombwright::ui::win32
