// Renders the main window and the team file chooser to PNG files, for the README and for
// reviewers. Usage: tombwright_render_windows OUTPUT_DIRECTORY
#include "form1.h"
#include "form_instances.h"
#include "main_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>

namespace {

// The chooser is found among the top-level widgets by its object name; null means that none is
// visible after the call.
QWidget* openChooser() {
    tombwright::windows::showOpenDialog();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("openDialog") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// The window must be exposed, and so laid out, before grab() draws it. The path goes to standard
// output only once the picture is saved.
bool save(QWidget& window, const QDir& into, const QString& name) {
    if (!QTest::qWaitForWindowExposed(&window)) {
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

} // namespace

int main(int argc, char* argv[]) {
    // QApplication takes Qt's own options, such as -platform, out of `argc`, so the check below
    // counts only what is left.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir into(QString::fromLocal8Bit(argv[1]));
    // Makes the directory itself with any missing parents, and succeeds if it is already there.
    if (!into.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Could not create %s\n", argv[1]);
        return 1;
    }

    tombwright::windows::Form1& form = tombwright::windows::mainWindow();
    bool saved = save(form, into, QStringLiteral("main-window.png"));
    QWidget* chooser = openChooser();
    if (chooser == nullptr) {
        std::fprintf(stderr, "The chooser did not open\n");
        return 1;
    }
    // save() stands before the &&, so the chooser is saved even if the main window failed; the
    // exit code is 0 only when both worked.
    saved = save(*chooser, into, QStringLiteral("team-file-chooser.png")) && saved;
    return saved ? 0 : 1;
}
