#include "program_start.h"

#include "main_window.h"
#include "window_icon.h"

#include <QApplication>

namespace tombwright::windows {

void startProgram() {
    QApplication::setApplicationName(QStringLiteral("Tombwright"));
    // Lets Wayland compositors find the desktop entry, and with it the icon.
    QApplication::setDesktopFileName(QStringLiteral(TOMBWRIGHT_APP_ID));
    QApplication::setWindowIcon(tombwrightWindowIcon());
    mainWindow();
}

} // namespace tombwright::windows
