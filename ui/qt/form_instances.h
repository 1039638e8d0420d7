// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's single instances of its two forms, and the two calls that pass between them.
namespace tombwright::ui::qt {

// Shows the one team file chooser modeless and without an owner, building it afresh when it is
// not open; asked again while it is open, it only raises it.
void showOpenDialog();

// The chooser's Open: hands the chosen directory and file name to the main window's openFile,
// loading a fresh main window first when the user had closed it.
void openFileInMainWindow(const QString& daDir, const QString& daFile);

} // namespace tombwright::ui::qt
