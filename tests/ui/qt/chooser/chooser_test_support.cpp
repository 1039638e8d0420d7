// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/qt/chooser/chooser_test_support.h"

#include "ui/qt/runtime/qt_text.h"

#include <QListWidget>
#include <QTest>

namespace tombwright::testing {

namespace {

// Builds drive entries, reads a list's texts and sends mouse events to an entry found by its exact
// text. Both gestures start with the lookup here, which warns and gives null unless exactly one
// entry matches; they then return false and send nothing.
QListWidgetItem* entryWithText(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.size() != 1) {
        qWarning("%s has %d entries named \"%s\" among: %s", qPrintable(list.objectName()),
                 static_cast<int>(found.size()), qPrintable(text),
                 qPrintable(entryTexts(list).join(QStringLiteral(", "))));
        return nullptr;
    }
    // The caller takes the entry's rectangle in viewport coordinates, so an entry scrolled out of
    // view would put the click outside the viewport.
    list.scrollToItem(found.first());
    return found.first();
}

} // namespace

ui::shared::DriveEntry driveEntry(const QString& text, const QString& root) {
    return {ui::qt::toNativeText(text), ui::qt::toPath(root)};
}

QStringList entryTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts.push_back(list.item(i)->text());
    }
    return texts;
}

bool clickEntry(QListWidget& list, const QString& text) {
    QListWidgetItem* entry = entryWithText(list, text);
    if (!entry) {
        return false;
    }
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(entry).center());
    return true;
}

bool doubleClickEntry(QListWidget& list, const QString& text, Qt::MouseButton button) {
    QListWidgetItem* entry = entryWithText(list, text);
    if (!entry) {
        return false;
    }
    // Taken once, before the first click, so that all the events land on the same point even if
    // that click changes the list.
    const QPoint centre = list.visualItemRect(entry).center();
    // What a widget sees of a double click: the first click, then a press, the double click
    // and the release.
    QTest::mouseClick(list.viewport(), button, {}, centre);
    QTest::mousePress(list.viewport(), button, {}, centre);
    QTest::mouseDClick(list.viewport(), button, {}, centre);
    QTest::mouseRelease(list.viewport(), button, {}, centre);
    return true;
}

} // namespace tombwright::testing
