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

// A main window that writes down every operation a run performs on it, in order, so a whole
// run can be compared as one transcript.
class RecordingWindow final : public GraveChangeWindow {
public:
    std::u16string text1 = u"...";
    std::u16string text2;
    std::u16string text3;
    int listIndex = 0;

    mutable std::vector<std::string> transcript;

    // Runs when the status text becomes the given text: lets a test act at that moment of a run.
    std::map<std::string, std::function<void()>> onStatus;

    std::u16string text(TextBox box) const override {
        switch (box) {
        case TextBox::Text1:
            record("read Text1");
            return text1;
        case TextBox::Text2:
            record("read Text2");
            return text2;
        case TextBox::Text3:
            record("read Text3");
            return text3;
        }
        return {};
    }
    int graveListIndex() const override {
        record("read ListIndex");
        return listIndex;
    }
    std::int32_t graveItemData(int index) const override {
        record("read ItemData " + std::to_string(index));
        return graveCode(index);
    }
    std::u16string graveListText(int index) const override {
        record("read List " + std::to_string(index));
        return graveText(index);
    }
    void setEnabled(Control control, bool enabled) override {
        record((enabled ? "enable " : "disable ") + nameOf(control));
    }
    void setStatusText(std::u16string_view text) override {
        const std::string status = toUtf8(text);
        record("status \"" + status + "\"");
        if (const auto hook = onStatus.find(status); hook != onStatus.end())
            hook->second();
    }
    void showMessage(std::u16string_view text, std::u16string_view title) override {
        record("box \"" + toUtf8(title) + "\" \"" + toUtf8(text) + "\"");
    }

    // Combo1 holds the grave list; a test can spoil an entry's code to reach the range check.
    std::function<std::int32_t(int)> graveCode = [](int index) {
        return graveList.at(static_cast<std::size_t>(index)).code;
    };
    std::function<std::u16string(int)> graveText = [](int index) {
        return std::u16string(graveList.at(static_cast<std::size_t>(index)).displayText);
    };

    static std::string nameOf(Control control) {
        switch (control) {
        case Control::Command1:
            return "Command1";
        case Control::Command2:
            return "Command2";
        case Control::Command3:
            return "Command3";
        case Control::Combo1:
            return "Combo1";
        case Control::Text2:
            return "Text2";
        case Control::Text3:
            return "Text3";
        }
        return "?";
    }

private:
    void record(std::string line) const { transcript.push_back(std::move(line)); }
};

} // namespace tombwright::testing
