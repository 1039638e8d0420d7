// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/form1_controls.h"

#include "ui_form1.h"
#include "windows/qt/runtime/message_box.h"
#include "windows/qt/runtime/qt_text.h"

namespace tombwright::windows {

std::u16string Form1Controls::text(TextBox box) const {
    switch (box) {
    case TextBox::Text1:
        return toU16String(ui_.Text1->text());
    case TextBox::Text2:
        return toU16String(ui_.Text2->text());
    case TextBox::Text3:
        return toU16String(ui_.Text3->text());
    }
    // Only a value that matches no case comes here, and it reads as empty text.
    return {};
}

// The index is -1 while nothing is selected.
int Form1Controls::graveListIndex() const {
    return ui_.Combo1->currentIndex();
}

// An index out of range, an item without data and data that is no number all give 0, so a 0 does
// not prove that the item exists.
std::int32_t Form1Controls::graveItemData(int index) const {
    return ui_.Combo1->itemData(index).toInt();
}

std::u16string Form1Controls::graveListText(int index) const {
    return toU16String(ui_.Combo1->itemText(index));
}

void Form1Controls::setEnabled(Control control, bool enabled) {
    // Stays null for a value that no case names, and the call then changes nothing.
    QWidget* widget = nullptr;
    switch (control) {
    case Control::Command1:
        widget = ui_.Command1;
        break;
    case Control::Command2:
        widget = ui_.Command2;
        break;
    case Control::Command3:
        widget = ui_.Command3;
        break;
    case Control::Combo1:
        widget = ui_.Combo1;
        break;
    case Control::Text2:
        widget = ui_.Text2;
        break;
    case Control::Text3:
        widget = ui_.Text3;
        break;
    }
    if (widget != nullptr) {
        widget->setEnabled(enabled);
    }
}

void Form1Controls::setStatusText(std::u16string_view text) {
    if (text.empty()) {
        ui_.stat1->clearMessage();
    } else {
        // No timeout is given, so the text stays until a later call replaces or clears it.
        ui_.stat1->showMessage(toQString(text));
    }
    // A run does not return to the event loop until its message box, so paint the line now.
    ui_.stat1->repaint();
}

void Form1Controls::showMessage(std::u16string_view text, std::u16string_view title) {
    // The qualifier is needed because plain showMessage would name this member. The window around
    // the status bar becomes the box's parent, and the call returns only when the box is closed.
    windows::showMessage(ui_.stat1->window(), toQString(text), toQString(title));
}

} // namespace tombwright::windows
