// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/grave_change_window.h"
#include "engine/utf16.h"
#include "graves/grave_list.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tombwright::testing {

// A main window that writes down, in order, what a run does to it that its user would see:
// controls enabled and disabled, status texts and boxes, so a whole run compares as one
// transcript. What the run reads from it is nobody's business but the run's, and not written.
class RecordingWindow final : public GraveChangeWindow {
public:
    std::u16string text1 = u"...";
    std::u16string text2;
    std::u16string text3;
    int listIndex = 0;

    std::vector<std::string> transcript;

    // Runs when the status text becomes the given text: lets a test act at that moment of a run.
    std::map<std::string, std::function<void()>> onStatus;

    std::u16string text(TextBox box) const override {
        switch (box) {
        case TextBox::Text1:
            return text1;
        case TextBox::Text2:
            return text2;
        case TextBox::Text3:
            return text3;
        }
        return {};
    }
    int graveListIndex() const override { return listIndex; }
    std::int32_t graveItemData(int index) const override { return graveCode(index); }
    std::u16string graveListText(int index) const override { return graveText(index); }
    void setEnabled(Control control, bool enabled) override {
        transcript.push_back((enabled ? "enable " : "disable ") +
                             std::string(controlName(control)));
    }
    void setStatusText(std::u16string_view text) override {
        const std::string status = toUtf8(text);
        transcript.push_back("status \"" + status + "\"");
        if (const auto hook = onStatus.find(status); hook != onStatus.end())
            hook->second();
    }
    void showMessage(std::u16string_view text, std::u16string_view title) override {
        transcript.push_back("box \"" + toUtf8(title) + "\" \"" + toUtf8(text) + "\"");
    }

    // Combo1 holds the grave list; a test can spoil an entry's code to reach the range check.
    std::function<std::int32_t(int)> graveCode = [](int index) {
        return graveList.at(static_cast<std::size_t>(index)).code;
    };
    std::function<std::u16string(int)> graveText = [](int index) {
        return std::u16string(graveList.at(static_cast<std::size_t>(index)).displayText);
    };
};

} // namespace tombwright::testing
