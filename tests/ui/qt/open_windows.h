// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/qt/chooser/open_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

// Helpers shared by the window tests: finding the program's windows and controls, and
// leaving no window behind for the next test.
namespace tombwright::testing {

template <typename Control> Control* control(QWidget& window, const char* name) {
    return window.findChild<Control*>(QLatin1String(name));
}

template <typename Form> QList<Form*> visibleForms() {
    QList<Form*> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<Form*>(window); form != nullptr && form->isVisible()) {
            forms.append(form);
        }
    }
    return forms;
}

inline ui::qt::openDialog* visibleChooser() {
    const auto choosers = visibleForms<ui::qt::openDialog>();
    return choosers.size() == 1 ? choosers.front() : nullptr;
}

// Closed forms delete themselves later; run those deletions now.
inline void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void closeAll() {
    QApplication::closeAllWindows();
    runDeferredDeletes();
}

} // namespace tombwright::testing
