/*
 * Answers modal message boxes while the code that opened them still waits in the box's own event
 * loop. A 5 ms timer fires inside that loop; each new visible box is recorded, passed to the
 * snapshot and then closed.
 */
#include "tests/windows/qt/support/modal_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

ModalBoxAnswerer::ModalBoxAnswerer(Snapshot snapshot) : snapshot(std::move(snapshot)) {
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalBoxAnswerer::poll);
    timer.start();
}

void ModalBoxAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || answered.contains(box)) {
        return;
    }
    // Noted before the click, so a later tick does not record the same box twice.
    answered.append(box);

    SeenBox record;
    record.title = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    record.textFormat = box->textFormat();
    record.standardButtons = box->standardButtons();
    record.buttonCount = box->buttons().size();
    record.modality = box->windowModality();
    record.over = box->parentWidget();
    if (snapshot) {
        snapshot(record);
    }
    seen.append(record);

    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        // Without an OK button the box is closed directly, so the waiting code still goes on.
        box->done(0);
    }
}
