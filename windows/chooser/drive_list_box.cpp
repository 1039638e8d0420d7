/*
 * Offers the drives in a combo box and reports a new choice as Change; `entries` keeps the order
 * of the items, so the current index finds the drive in both.
 */
#include "drive_list_box.h"

#include <QDir>
#include <QSignalBlocker>

namespace tombwright::windows {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    // currentIndexChanged, unlike activated, stays quiet when the same drive is chosen again.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::Change);
}

void DriveListBox::setDrives(const QList<DriveEntry>& drives, const QString& currentDirectory) {
    // Clearing and refilling move the current index, which would otherwise emit Change for choices
    // nobody made.
    const QSignalBlocker quiet(this);
    clear();
    entries = drives;
    for (const DriveEntry& drive : drives) {
        addItem(drive.text);
    }
    setCurrentIndex(driveIndexOf(entries, currentDirectory));
}

QString DriveListBox::Drive() const {
    return currentText();
}

QString DriveListBox::driveDirectory() const {
    // The process's current directory is read afresh at each call, so the answer can differ while
    // the chosen drive stays the same.
    return directoryOnDrive(entries, currentIndex(), QDir::currentPath());
}

} // namespace tombwright::windows
