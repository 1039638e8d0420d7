// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/chooser/drive_list_box.h"

#include "ui/qt/runtime/qt_text.h"

#include <QDir>
#include <QSignalBlocker>

namespace tombwright::ui::qt {

// Keeps the drive entries in the same order as the combo box's lines, so that the chosen index
// also finds the drive in entries_.
DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    // currentIndexChanged, unlike activated, stays quiet when the same drive is chosen again.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::Change);
}

void DriveListBox::setDrives(const std::vector<shared::DriveEntry>& drives,
                             const QString& currentDirectory) {
    // Clearing, filling and choosing all move the current index, which would raise Change through
    // the constructor's connection; signals stay blocked until this goes out of scope.
    const QSignalBlocker quiet(this);
    clear();
    entries_ = drives;
    for (const shared::DriveEntry& drive : drives) {
        addItem(fromNativeText(drive.text));
    }
    setCurrentIndex(shared::driveIndexOf(entries_, toPath(currentDirectory)));
}

QString DriveListBox::Drive() const {
    return currentText();
}

QString DriveListBox::driveDirectory() const {
    return fromPath(
        shared::directoryOnDrive(entries_, currentIndex(), toPath(QDir::currentPath())));
}

} // namespace tombwright::ui::qt
