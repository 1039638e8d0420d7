// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/form1_controls.h"

#include "ui/qt/runtime/message_box.h"
#include "ui/qt/runtime/qt_text.h"
#include "ui_form1.h"

namespace tombwright::ui::qt {

namespace {

// The form's control of the design's name that the engine gives it.
template <typename Widget, typename Id> Widget* controlOf(const Ui::Form1& ui, Id id) {
    const std::string_view name = controlName(id);
    return ui.clientArea->findChild<Widget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace

std::u16string Form1Controls::text(TextBox box) const {
    const QLineEdit* field = controlOf<QLineEdit>(ui_, box);
    return field != nullptr ? toU16String(field->text()) : std::u16string();
}

int Form1Controls::graveListIndex() const {
    return ui_.Combo1->currentIndex();
}

std::int32_t Form1Controls::graveItemData(int index) const {
    return ui_.Combo1->itemData(index).toInt();
}

std::u16string Form1Controls::graveListText(int index) const {
    return toU16String(ui_.Combo1->itemText(index));
}

void Form1Controls::setEnabled(Control control, bool enabled) {
    if (QWidget* widget = controlOf<QWidget>(ui_, control)) {
        widget->setEnabled(enabled);
    }
}

void Form1Controls::setStatusText(std::u16string_view text) {
    if (text.empty()) {
        ui_.stat1->clearMessage();
    } else {
        ui_.stat1->showMessage(toQString(text));
    }
    // A run does not return to the event loop until its message box, so paint the line now.
    ui_.stat1->repaint();
}

void Form1Controls::showMessage(std::u16string_view text, std::u16string_view title) {
    qt::showMessage(ui_.stat1->window(), toQString(text), toQString(title));
}

} // namespace tombwright::ui::qt
