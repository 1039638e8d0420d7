// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/grave_change_window.h"
#include "ui/win32/form1_design.h"

#include <array>
#include <cstddef>
#include <windows.h>

namespace tombwright::ui::win32 {

// The windows of Form1's controls, kept as they are made: looking a child up by its id asks the
// system for its parent's whole list of children each time.
class Form1ControlWindows {
public:
    HWND operator[](Form1Control control) const { return windows_[indexOf(control)]; }
    void set(Form1Control control, HWND window) { windows_[indexOf(control)] = window; }

private:
    static std::size_t indexOf(Form1Control control) {
        return static_cast<std::size_t>(control) - static_cast<std::size_t>(Form1Control::Frame1);
    }

    std::array<HWND, form1ControlCount> windows_{};
};

// The window operations of a grave change, each reaching one control of Form1.
class Form1Controls final : public GraveChangeWindow {
public:
    Form1Controls(HWND form, const Form1ControlWindows& shared) : form_(form), windows_(&shared) {}

    std::u16string text(TextBox box) const override;
    int graveListIndex() const override;
    std::int32_t graveItemData(int index) const override;
    std::u16string graveListText(int index) const override;
    void setEnabled(Control control, bool enabled) override;
    void setStatusText(std::u16string_view text) override;
    void showMessage(std::u16string_view text, std::u16string_view title) override;

private:
    HWND form_;
    const Form1ControlWindows* windows_;
};

} // namespace tombwright::ui::win32
