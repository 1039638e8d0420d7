// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tombwright {

enum class TextBox { Text1, Text2, Text3 };

// The controls that a run disables while it is busy, in the order it disables them.
enum class Control { Command1, Command2, Command3, Combo1, Text2, Text3 };

// Each control's name in the window design, by which each window finds its own control.
template <typename Id> struct ControlName {
    Id id;
    std::string_view name;
};

inline constexpr std::array<ControlName<TextBox>, 3> textBoxNames{{
    {TextBox::Text1, "Text1"},
    {TextBox::Text2, "Text2"},
    {TextBox::Text3, "Text3"},
}};

inline constexpr std::array<ControlName<Control>, 6> controlNames{{
    {Control::Command1, "Command1"},
    {Control::Command2, "Command2"},
    {Control::Command3, "Command3"},
    {Control::Combo1, "Combo1"},
    {Control::Text2, "Text2"},
    {Control::Text3, "Text3"},
}};

// A table's rows stand in the enum's order, so that a name is found by its id's value.
template <typename Id, std::size_t count>
constexpr bool inEnumOrder(const std::array<ControlName<Id>, count>& names) {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i].id != static_cast<Id>(i))
            return false;
    return true;
}
static_assert(inEnumOrder(textBoxNames) && inEnumOrder(controlNames));

// Disabled in this order when a run turns busy, enabled in this order when it turns idle.
inline constexpr std::array<Control, 6> busyControls{Control::Command1, Control::Command2,
                                                     Control::Command3, Control::Combo1,
                                                     Control::Text2,    Control::Text3};

constexpr std::string_view controlName(TextBox box) {
    return textBoxNames.at(static_cast<std::size_t>(box)).name;
}

constexpr std::string_view controlName(Control control) {
    return controlNames.at(static_cast<std::size_t>(control)).name;
}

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
