// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/form_instances.h"

#include "ui/win32/chooser/open_dialog.h"
#include "ui/win32/form1.h"
#include "ui/win32/runtime/message_loop.h"

#include <memory>

namespace tombwright::ui::win32 {

namespace {

// A form whose window the user closed stays here, unloaded, until the next showing replaces it.
std::unique_ptr<Form1> form1Instance;
std::unique_ptr<openDialog> openDialogInstance;

// A form that was never built and one whose window is gone both count as not loaded.
template <typename Form> bool isLoaded(const std::unique_ptr<Form>& form) {
    return form != nullptr && form->isLoaded();
}

} // namespace

Form1& mainWindow() {
    if (!isLoaded(form1Instance)) {
        // Assigning the new form destroys the closed one it replaces, so a reference from an
        // earlier mainWindow call must not be kept across a closing.
        form1Instance = std::make_unique<Form1>();
        form1Instance->show();
    }
    return *form1Instance;
}

void showOpenDialog() {
    if (!isLoaded(openDialogInstance)) {
        // The chooser gets the function to call rather than a Form1, since the main window may be
        // closed and rebuilt while the chooser stays open.
        openDialogInstance = std::make_unique<openDialog>(&openFileInMainWindow);
        openDialogInstance->show();
        return;
    }
    ::SetForegroundWindow(openDialogInstance->window());
}

void openFileInMainWindow(std::wstring_view daDir, std::wstring_view daFile) {
    mainWindow().openFile(daDir, daFile);
}

HWND openDialogWindow() {
    return isLoaded(openDialogInstance) ? openDialogInstance->window() : nullptr;
}

bool anyFormLoaded() {
    return isLoaded(form1Instance) || isLoaded(openDialogInstance);
}

void unloadAllForms() {
    openDialogInstance.reset();
    form1Instance.reset();
}

int runProgram() {
    mainWindow();
    runMessageLoop(&anyFormLoaded);
    // Destroys the form objects here, before the process begins tearing down its static objects.
    unloadAllForms();
    return 0;
}

} // namespace tombwright::ui::win32
