// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/runtime/message_box.h"

#include <QMessageBox>

namespace tombwright::ui::qt {

// Runs a stack-allocated message box in its own event loop, returning only once the box is
// dismissed.
void showMessage(QWidget* over, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tombwright::ui::qt
