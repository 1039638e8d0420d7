// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/qt/support/modal_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace tombwright::testing {

// Polls every 5 ms, since a modal box's exec() holds up the test while its nested event loop still
// runs timers; poll records the box, lets the snapshot add to it, then answers.
ModalBoxAnswerer::ModalBoxAnswerer(Snapshot snapshot) : snapshot_(std::move(snapshot)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalBoxAnswerer::poll);
    timer_.start();
}

void ModalBoxAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || answered_.contains(box)) {
        return;
    }
    // Noted before the answer, so that a later tick passes this box over. The QPointer turns null
    // when the box is deleted, so a new box at the same address still counts.
    answered_.append(box);

    SeenBox record;
    record.title = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    record.textFormat = box->textFormat();
    record.standardButtons = box->standardButtons();
    record.buttonCount = box->buttons().size();
    record.modality = box->windowModality();
    record.over = box->parentWidget();
    if (snapshot_) {
        snapshot_(record);
    }
    seen_.append(record);

    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        box->done(0);
    }
}

} // namespace tombwright::testing
