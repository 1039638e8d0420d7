// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <windows.h>

// The program's single instances of its two forms, the calls that pass between them, and the
// program's life, which lasts while either form is loaded.
namespace tombwright::ui::win32 {

class Form1;

// The one main window. When none is loaded (at start, or after the user closed it) a fresh one
// is loaded and shown; a loaded one is returned as it is.
Form1& mainWindow();

// Shows the one team file chooser modeless and without an owner, building it afresh when it is
// not loaded; asked again while it is loaded, it only brings it to the front.
void showOpenDialog();

// The chooser's Open: hands the chosen directory and file name to the main window's openFile,
// loading a fresh main window first when the user had closed it.
void openFileInMainWindow(std::wstring_view daDir, std::wstring_view daFile);

// The chooser's window, or null when it is not loaded.
HWND openDialogWindow();

bool anyFormLoaded();

// Unloads both forms; for tests, which each start from none.
void unloadAllForms();

// Shows the main window and delivers messages until no form is loaded any more.
int runProgram();

} // namespace tombwright::ui::win32
