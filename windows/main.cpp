#include "main_window.h"
#include "team_file.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    tombwright::prepareProcessForFileSharing();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tombwright"));
    // Lets Wayland compositors find the desktop entry, and with it the icon.
    QApplication::setDesktopFileName(QStringLiteral(TOMBWRIGHT_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tombwright-16.png")));
    tombwright::windows::mainWindow();
    return QApplication::exec();
}
