// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/form1_controls.h"

#include "windows/win32/form1_design.h"
#include "windows/win32/runtime/common_controls.h"
#include "windows/win32/runtime/message_box.h"
#include "windows/win32/runtime/wide_text.h"

namespace tombwright::win32 {

namespace {

// Gives callers UTF-16 text and plain numbers from a form's child controls, and writes status
// text, enabled states and messages back. Each call looks its control up afresh from the form's
// handle, so no control handle is kept between calls. Text is converted between wide and UTF-16
// strings at this boundary.
HWND controlOf(HWND form, Form1Control control) {
    return ::GetDlgItem(form, static_cast<int>(control));
}

// The form's control of the design's name that the engine gives it.
template <typename Id> HWND controlOf(HWND form, Id id) {
    // A name the design lacks gives a null handle rather than some other control.
    const std::optional<Form1Control> control = form1ControlNamed(controlName(id));
    return control ? controlOf(form, *control) : nullptr;
}

} // namespace

std::u16string Form1Controls::text(TextBox box) const {
    return toU16(windowText(controlOf(form_, box)));
}

int Form1Controls::graveListIndex() const {
    // With no selection this is CB_ERR, -1.
    return static_cast<int>(
        ::SendMessageW(controlOf(form_, Form1Control::Combo1), CB_GETCURSEL, 0, 0));
}

std::int32_t Form1Controls::graveItemData(int index) const {
    return static_cast<std::int32_t>(::SendMessageW(controlOf(form_, Form1Control::Combo1),
                                                    CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

std::u16string Form1Controls::graveListText(int index) const {
    HWND combo = controlOf(form_, Form1Control::Combo1);
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // A bad index gives CB_ERR (-1) and an empty item 0; both come back as empty text.
    if (length <= 0)
        return {};
    // The reported length leaves out the terminator that CB_GETLBTEXT writes: a 3-character item
    // needs 4, and the resize then trims back to 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(
        combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
    return toU16(text);
}

void Form1Controls::setEnabled(Control control, bool enabled) {
    ::EnableWindow(controlOf(form_, control), enabled ? TRUE : FALSE);
}

void Form1Controls::setStatusText(std::u16string_view text) {
    HWND bar = controlOf(form_, Form1Control::stat1);
    const std::wstring line = toWide(text);
    ::SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // A run does not return to the message loop until its message box, so paint the line now.
    ::UpdateWindow(bar);
}

void Form1Controls::showMessage(std::u16string_view text, std::u16string_view title) {
    // The qualifier is needed, since the unqualified name would find this member instead of the
    // namespace's function.
    win32::showMessage(form_, toWide(text), toWide(title));
}

} // namespace tombwright::win32
