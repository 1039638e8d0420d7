// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tombwright::ui::qt {

class Form1;

// The one main window. When none is open (at start, or after the user closed it) a fresh one is
// loaded and shown; an open one is returned as it is.
Form1& mainWindow();

} // namespace tombwright::ui::qt
