// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/form_instances.h"

#include "ui/qt/chooser/open_dialog.h"
#include "ui/qt/form1.h"
#include "ui/qt/main_window.h"

#include <QPointer>

namespace tombwright::ui::qt {

namespace {

// Both forms delete themselves when closed; until the deletion has run, a closed form still
// counts as unloaded.
QPointer<Form1> form1Instance;
QPointer<openDialog> openDialogInstance;

template <typename Form> bool isLoaded(const QPointer<Form>& form) {
    return !form.isNull() && form->isVisible();
}

} // namespace

Form1& mainWindow() {
    if (!isLoaded(form1Instance)) {
        form1Instance = new Form1;
        form1Instance->show();
    }
    return *form1Instance;
}

void showOpenDialog() {
    if (!isLoaded(openDialogInstance)) {
        openDialogInstance = new openDialog(&openFileInMainWindow);
        openDialogInstance->show();
        return;
    }
    openDialogInstance->raise();
    openDialogInstance->activateWindow();
}

void openFileInMainWindow(const QString& daDir, const QString& daFile) {
    mainWindow().openFile(daDir, daFile);
}

} // namespace tombwright::ui::qt
