// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared/drive_source.h"

#include <QComboBox>
#include <vector>

namespace tombwright::ui::qt {

// The drop-down list of drives.
class DriveListBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // Fills the list and chooses the drive that holds `currentDirectory`, raising no Change.
    void setDrives(const std::vector<shared::DriveEntry>& drives, const QString& currentDirectory);

    // The text of the chosen drive, as the list shows it.
    QString Drive() const;

    // Where moving to the chosen drive goes; empty when no drive is chosen.
    QString driveDirectory() const;

signals:
    // The user chose a drive other than the one chosen before.
    void Change();

private:
    std::vector<shared::DriveEntry> entries_;
};

} // namespace tombwright::ui::qt
