// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window and the team file chooser to PNG files, the README's pictures.
// Usage: tombwright_render_windows OUTPUT_DIRECTORY
//
// The chooser is shown on a small folder tree made for the purpose in the temporary directory,
// so that the pictures show no folders of the machine they were made on.
#include "tests/ui/qt/open_windows.h"
#include "ui/qt/form1.h"
#include "ui/qt/form_instances.h"
#include "ui/qt/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <cstdio>

namespace {

bool save(QWidget& window, const QDir& into, const QString& name) {
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "%s was never shown\n", qPrintable(name));
        return false;
    }
    const QString path = into.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A game folder as a player might have it, with two team files.
bool makeGameFolder(const QString& teams) {
    if (!QDir().mkpath(teams) || !QDir().mkpath(teams + QStringLiteral("/Old"))) {
        return false;
    }
    for (const char* name : {"WG.WWP", "Backup.wwp", "readme.txt"}) {
        QFile file(teams + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir into(QString::fromLocal8Bit(argv[1]));
    if (!into.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Could not create %s\n", argv[1]);
        return 1;
    }
    QDir scratch(QDir::temp().filePath(QStringLiteral("tombwright-pictures")));
    const QString teams = scratch.filePath(QStringLiteral("Games/WWP/User/Teams"));
    if (!makeGameFolder(teams) || !QDir::setCurrent(teams)) {
        std::fprintf(stderr, "Could not make %s\n", qPrintable(teams));
        return 1;
    }

    bool saved = save(tombwright::ui::qt::mainWindow(), into, QStringLiteral("main-window.png"));

    tombwright::ui::qt::showOpenDialog();
    tombwright::ui::qt::openDialog* chooser = tombwright::testing::visibleChooser();
    if (chooser == nullptr) {
        std::fprintf(stderr, "The chooser did not open\n");
        return 1;
    }
    if (auto* files = tombwright::testing::control<QListWidget>(*chooser, "File1")) {
        files->setCurrentRow(files->count() - 1);
    }
    saved = save(*chooser, into, QStringLiteral("team-file-chooser.png")) && saved;

    tombwright::testing::closeAll();
    QDir::setCurrent(QDir::tempPath());
    scratch.removeRecursively();
    return saved ? 0 : 1;
}
