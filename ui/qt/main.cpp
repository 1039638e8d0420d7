// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file.h"
#include "ui/qt/program_start.h"

#include <QApplication>

// Prepares the process for file sharing before Qt starts, then shows the main window and runs the
// event loop.
int main(int argc, char* argv[]) {
    tombwright::prepareProcessForFileSharing();
    QApplication app(argc, argv);
    tombwright::ui::qt::startProgram();
    return QApplication::exec();
}
