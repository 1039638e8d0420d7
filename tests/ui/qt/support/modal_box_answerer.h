// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace tombwright::testing {

// What a test saw of one message box while it was up.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::StandardButtons standardButtons;
    qsizetype buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* over = nullptr;     // the window the box belongs to
    QString statusText;          // filled by the snapshot, if one was given
    QList<bool> controlsEnabled; // likewise
};

// Lives on a test's stack: while it exists it watches for modal message boxes, records each one
// and answers it with OK (or closes it, should it have no OK button, so no test hangs).
class ModalBoxAnswerer : public QObject {
public:
    using Snapshot = std::function<void(SeenBox&)>;

    explicit ModalBoxAnswerer(Snapshot snapshot = {});

    const QList<SeenBox>& boxes() const { return seen_; }

private:
    void poll();

    Snapshot snapshot_;
    QTimer timer_;
    QList<SeenBox> seen_;
    QList<QPointer<QMessageBox>> answered_;
};

} // namespace tombwright::testing
