// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/qt/chooser/chooser_test_support.h"

#include "windows/qt/runtime/qt_text.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace tombwright::windows::testing {

namespace {

// qFatal ends the process, so no test goes on with a file missing or cut short.
void writeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("team") != 4) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// Wants exactly one entry whose whole text matches; none or several give null and a warning that
// lists what is there. The entry is scrolled into view so that the rectangle its callers click
// lies inside the viewport.
QListWidgetItem* entryWithText(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.size() != 1) {
        qWarning("%s has %d entries named \"%s\" among: %s", qPrintable(list.objectName()),
                 static_cast<int>(found.size()), qPrintable(text),
                 qPrintable(entryTexts(list).join(QStringLiteral(", "))));
        return nullptr;
    }
    list.scrollToItem(found.first());
    return found.first();
}

} // namespace

TeamTree::TeamTree() {
    // Without a temporary folder nothing is created and isValid() stays false, which a test has to
    // check before it uses the tree.
    if (!dir_.isValid()) {
        return;
    }
    const QDir root(dir_.path());
    // Folders come first because writeFile() makes no parents: `.hidden/team.wwp` needs `.hidden`,
    // and `nested/n.wwp` needs the `nested` that mkpath makes on the way to `nested/inner`.
    for (const char* folder : {"folder.wwp", ".hidden", "nested/inner", "Zeta"}) {
        root.mkpath(QString::fromLatin1(folder));
    }
    for (const char* file :
         {"a.wwp", "B.WWP", "c.txt", "x.wwpx", ".hidden/team.wwp", "nested/n.wwp"}) {
        writeFile(root.filePath(QString::fromLatin1(file)));
    }
}

// The old directory is read in the initializer, before setCurrent() replaces it.
CurrentDirectory::CurrentDirectory(const QString& directory) : previous_(QDir::currentPath()) {
    if (!QDir::setCurrent(directory)) {
        qFatal("cannot change to %s", qPrintable(directory));
    }
}

// Windows does not delete a process's current directory, so an object of this class that points
// into a TeamTree should be destroyed before the tree.
CurrentDirectory::~CurrentDirectory() {
    QDir::setCurrent(previous_);
}

DriveEntry driveEntry(const QString& text, const QString& root) {
    return {toNativeText(text), toPath(root)};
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
    // The viewport, not the list itself, receives the mouse, and visualItemRect() counts in its
    // coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(entry).center());
    return true;
}

bool doubleClickEntry(QListWidget& list, const QString& text, Qt::MouseButton button) {
    QListWidgetItem* entry = entryWithText(list, text);
    if (!entry) {
        return false;
    }
    // Taken once, before the first click, so all the events land on the same point and the entry
    // is not touched again afterwards.
    const QPoint centre = list.visualItemRect(entry).center();
    // What a widget sees of a double click: the first click, then a press, the double click
    // and the release.
    QTest::mouseClick(list.viewport(), button, {}, centre);
    QTest::mousePress(list.viewport(), button, {}, centre);
    QTest::mouseDClick(list.viewport(), button, {}, centre);
    QTest::mouseRelease(list.viewport(), button, {}, centre);
    return true;
}

} // namespace tombwright::windows::testing
