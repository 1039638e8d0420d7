// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/grave_change_window.h"

namespace tombwright::ui::qt {

namespace Ui {
class Form1;
}

// The window operations of a grave change, each reaching one control of Form1.
class Form1Controls final : public GraveChangeWindow {
public:
    explicit Form1Controls(Ui::Form1& ui) : ui_(ui) {}

    std::u16string text(TextBox box) const override;
    int graveListIndex() const override;
    std::int32_t graveItemData(int index) const override;
    std::u16string graveListText(int index) const override;
    void setEnabled(Control control, bool enabled) override;
    void setStatusText(std::u16string_view text) override;
    void showMessage(std::u16string_view text, std::u16string_view title) override;

private:
    Ui::Form1& ui_;
};

} // namespace tombwright::ui::qt
