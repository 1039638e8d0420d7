// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/runtime/form_design.h"

#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace tombwright::ui::qt {

// Finishes a built form in code: fractional font sizes come from a property on the form or its
// descendants, and the window is centred on its screen.
void applyExactPointSizes(QWidget& form) {
    QList<QWidget*> widgets{&form};
    widgets += form.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant size = widget->property("pointSizeF");
        // A widget without the property gives an invalid QVariant and keeps the font it has.
        if (size.isValid()) {
            QFont font = widget->font();
            font.setPointSizeF(size.toDouble());
            widget->setFont(font);
        }
    }
}

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    }
}

} // namespace tombwright::ui::qt
