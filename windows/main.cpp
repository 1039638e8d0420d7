/*
 * Prepares the process, creates the Qt application, starts the program and runs its event loop.
 */
#include "program_start.h"
#include "team_file.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tombwright::prepareProcessForFileSharing();
    QApplication app(argc, argv);
    tombwright::windows::startProgram();
    return QApplication::exec();
}
