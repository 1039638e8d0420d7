// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/form1.h"

#include "engine/change_grave.h"
#include "graves/grave_list.h"
#include "ui/qt/form1_controls.h"
#include "ui/qt/form_instances.h"
#include "ui/qt/runtime/form_design.h"
#include "ui/qt/runtime/qt_text.h"
#include "ui/qt/runtime/window_icon.h"
#include "ui_form1.h"

#include <QMouseEvent>

namespace tombwright::ui::qt {

namespace {

// Builds the main window and routes its events. Command1 runs changeGrave, which works on the form
// through controls_, while Command2 and a left double click in Text1 bring up the file chooser.
// The chooser's result comes back through openFile, which fills Text1 and enables Command1.
void fillGraveList(QComboBox& combo) {
    for (const GraveEntry& entry : graveList) {
        combo.addItem(toQString(entry.displayText), entry.code);
    }
}

} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()),
      controls_(std::make_unique<Form1Controls>(*ui_)) {
    // controls_ already holds a reference to *ui_, but the widgets exist only after this call, so
    // nothing may go through controls_ before it.
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizable, with minimise and close but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(tombwrightWindowIcon());
    applyExactPointSizes(*this);
    fillGraveList(*ui_->Combo1);

    connect(ui_->Command1, &QPushButton::clicked, this, &Form1::command1Click);
    connect(ui_->Command2, &QPushButton::clicked, this, [] { showOpenDialog(); });
    connect(ui_->Command3, &QPushButton::clicked, this, &QWidget::close);
    ui_->Text1->installEventFilter(this);

    load();
    ui_->Text1->setFocus();
    centreOnScreen(*this);
}

// Defined here, where Ui::Form1 and Form1Controls are complete types, as the unique_ptr members
// need to delete them.
Form1::~Form1() = default;

void Form1::load() {
    ui_->Combo1->setCurrentIndex(0);
    controls_->setStatusText(u"");
}

void Form1::openFile(const QString& daDir, const QString& daFile) {
    // The directory brings its own trailing separator; with no file selected, Text1 gets the
    // directory alone.
    ui_->Text1->setText(daDir + daFile);
    ui_->Command1->setEnabled(true);
}

void Form1::command1Click() {
    changeGrave(*controls_);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Text1 && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showOpenDialog();
    }
    // The double click is not swallowed: Text1 still handles it after the chooser has been shown.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tombwright::ui::qt
