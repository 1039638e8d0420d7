// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/chooser/open_dialog.h"

#include "ui/qt/runtime/form_design.h"
#include "ui/qt/runtime/message_box.h"
#include "ui/qt/runtime/window_icon.h"
#include "ui/shared/drive_source.h"
#include "ui_open_dialog.h"

#include <QDir>
#include <QKeyEvent>

namespace tombwright::ui::qt {

namespace {

// The current directory, or the nearest ancestor of it that can still be listed when it was
// locked under the running program. Qt gives no current path at all once the directory was
// removed; the home directory stands in then.
QString startDirectory() {
    const QString current = QDir::currentPath();
    QDir dir(current.isEmpty() ? QDir::homePath() : current);
    while (!(dir.exists() && dir.isReadable()) && dir.cdUp()) {
    }
    return dir.absolutePath();
}

} // namespace

openDialog::openDialog(std::function<void(const QString& daDir, const QString& daFile)> onOpen,
                       QWidget* parent)
    : openDialog(std::move(onOpen), shared::systemDriveSource(), parent) {}

openDialog::openDialog(std::function<void(const QString& daDir, const QString& daFile)> onOpen,
                       std::unique_ptr<shared::DriveSource> driveSource, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::openDialog>()), onOpen_(std::move(onOpen)) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // An ownerless dialog would get a task bar button of its own; a tool window keeps off the
    // task bar. Title and close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Tool windows do not keep a program running by default; this one must, for the main window
    // may have been closed while it stays open.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowIcon(tombwrightWindowIcon());
    applyExactPointSizes(*this);

    const QString start = startDirectory();
    ui_->Drive1->setDrives(driveSource->drives(), start);
    connect(ui_->Dir1, &DirListBox::Change, this, &openDialog::dir1Change);
    try {
        ui_->Dir1->setPath(start);
    } catch (const shared::DirectoryUnreadable&) {
        // Not even the root can be listed: the lists stay empty until a drive is chosen.
    }
    connect(ui_->Drive1, &DriveListBox::Change, this, &openDialog::drive1Change);
    connect(ui_->Command1, &QPushButton::clicked, this, &openDialog::command1Click);
    connect(ui_->File1, &FileListBox::DblClick, this, &openDialog::command1Click);
    connect(ui_->Command2, &QPushButton::clicked, this, &openDialog::command2Click);

    ui_->File1->setFocus();
    centreOnScreen(*this);
}

openDialog::~openDialog() = default;

void openDialog::keyPressEvent(QKeyEvent* event) {
    // No default or cancel button: Enter and Escape press nothing. The close box still closes,
    // since it does not come this way.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void openDialog::drive1Change() {
    try {
        ui_->Dir1->setPath(ui_->Drive1->driveDirectory());
    } catch (const shared::DirectoryUnreadable&) {
        showMessage(this, QStringLiteral("No disk was found in Drive ") + ui_->Drive1->Drive(),
                    QStringLiteral("Error"));
    }
}

void openDialog::dir1Change() {
    ui_->File1->setPath(ui_->Dir1->List(ui_->Dir1->ListIndex()));
}

void openDialog::command1Click() {
    const QString daDir = ui_->Dir1->List(ui_->Dir1->ListIndex()) + QDir::separator();
    const QString daFile = ui_->File1->FileName();
    // Closing schedules this chooser's deletion; the call below must not reach into it.
    const auto openFile = onOpen_;
    close();
    if (openFile) {
        openFile(daDir, daFile);
    }
}

void openDialog::command2Click() {
    close();
}

} // namespace tombwright::ui::qt
