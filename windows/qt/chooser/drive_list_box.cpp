// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/chooser/drive_list_box.h"

#include "windows/qt/runtime/qt_text.h"

#include <QDir>
#include <QSignalBlocker>

namespace tombwright::windows {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    // currentIndexChanged, unlike activated, stays quiet when the same drive is chosen again.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::Change);
}

void DriveListBox::setDrives(const std::vector<DriveEntry>& drives,
                             const QString& currentDirectory) {
    // Clearing, adding the first item and setting the index can each change the current index;
    // blocking the signals keeps Change from running on a half-filled list.
    const QSignalBlocker quiet(this);
    clear();
    // Kept in the order of the items, so the box's current index also serves as an index into
    // entries_.
    entries_ = drives;
    for (const DriveEntry& drive : drives) {
        addItem(fromNativeText(drive.text));
    }
    setCurrentIndex(driveIndexOf(entries_, toPath(currentDirectory)));
}

QString DriveListBox::Drive() const {
    return currentText();
}

QString DriveListBox::driveDirectory() const {
    // The current directory is read on each call, so the answer follows changes made since the
    // list was filled.
    return fromPath(directoryOnDrive(entries_, currentIndex(), toPath(QDir::currentPath())));
}

} // namespace tombwright::windows
