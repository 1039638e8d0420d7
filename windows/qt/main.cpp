// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file.h"
#include "windows/qt/program_start.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tombwright::prepareProcessForFileSharing();
    // Must exist before any widget is made and outlive the event loop, hence a local of main.
    QApplication app(argc, argv);
    tombwright::windows::startProgram();
    return QApplication::exec();
}
