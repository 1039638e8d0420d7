// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace tombwright::ui::shared {
class DriveSource;
} // namespace tombwright::ui::shared

namespace tombwright::ui::qt {

namespace Ui {
class openDialog;
}

// The team file chooser: drive, directory and team file lists that keep each other in step, with
// "Open" and "Cancel". Closing it destroys it; the next one starts afresh on the current
// directory.
class openDialog : public QDialog {
    Q_OBJECT

public:
    // `onOpen` receives the directory, ending in the separator, and the file name, which is
    // empty when no file is selected, once the chooser has closed.
    explicit openDialog(std::function<void(const QString& daDir, const QString& daFile)> onOpen,
                        QWidget* parent = nullptr);
    // As above, listing the drives of `driveSource` instead of the machine's.
    openDialog(std::function<void(const QString& daDir, const QString& daFile)> onOpen,
               std::unique_ptr<shared::DriveSource> driveSource, QWidget* parent = nullptr);
    ~openDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drive1Change();
    void dir1Change();
    void command1Click();
    void command2Click();

    std::unique_ptr<Ui::openDialog> ui_;
    std::function<void(const QString& daDir, const QString& daFile)> onOpen_;
};

} // namespace tombwright::ui::qt
