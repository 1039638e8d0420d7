// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tombwright {

enum class TextBox { Text1, Text2, Text3 };

// The controls that a run disables while it is busy, in the order it disables them.
enum class Control { Command1, Command2, Command3, Combo1, Text2, Text3 };

// What a grave change needs of the main window, and nothing more; the windows bind it to the
// real controls and the tests to a recording fake.
class GraveChangeWindow {
public:
    virtual ~GraveChangeWindow() = default;

    virtual std::u16string text(TextBox box) const = 0;
    virtual int graveListIndex() const = 0;                    // Combo1's ListIndex
    virtual std::int32_t graveItemData(int index) const = 0;   // Combo1's ItemData
    virtual std::u16string graveListText(int index) const = 0; // Combo1's List
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setStatusText(std::u16string_view text) = 0; // stat1's one line
    // Modal, one OK button, no icon; returns when the user dismisses it.
    virtual void showMessage(std::u16string_view text, std::u16string_view title) = 0;
};

} // namespace tombwright
