// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/runtime/message_box.h"

#include <QMessageBox>

namespace tombwright::windows {

void showMessage(QWidget* over, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, over);
    // Keeps Qt from guessing at rich text, so "<b>" appears as typed.
    box.setTextFormat(Qt::PlainText);
    // Blocks the caller in a nested event loop until the box is closed.
    box.exec();
}

} // namespace tombwright::windows
