// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two forms together: one chooser at most, the main window closed while the
// chooser stays open, and the program ending with its last window.
#include "tests/ui/qt/open_windows.h"
#include "tests/ui/qt/support/modal_box_answerer.h"
#include "ui/qt/form1.h"
#include "ui/qt/form_instances.h"
#include "ui/qt/main_window.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace tombwright::testing {

using tombwright::ui::qt::Form1;
using tombwright::ui::qt::mainWindow;
using tombwright::ui::qt::openDialog;

namespace {

enum class Opener { Command2, Text1DoubleClick };

void askForChooser(Form1& form, Opener opener) {
    if (opener == Opener::Command2) {
        QTest::mouseClick(control<QPushButton>(form, "Command2"), Qt::LeftButton);
    } else {
        QTest::mouseDClick(control<QLineEdit>(form, "Text1"), Qt::LeftButton);
    }
}

void closeMainWindow(Form1& form, bool byCommand3) {
    if (byCommand3) {
        QTest::mouseClick(control<QPushButton>(form, "Command3"), Qt::LeftButton);
    } else {
        form.close(); // the title bar's close box
    }
}

// The directory the chooser hands on for the process's current directory.
QString currentDirectoryText() {
    // currentPath() uses forward slashes and ends without one except at a root. /home/player
    // becomes /home/player/, and the root / becomes //, the doubled separator that openFile()
    // passes on unchanged.
    return QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator();
}

} // namespace

// The two forms live apart: either may be closed while the other stays, and each closed form is
// destroyed once the deferred deletes run. The tests therefore hold a form in a QPointer where
// they expect it to go, and look for the open ones with visibleForms() and visibleChooser(). The
// chooser's Open ends in the main window that is alive, or in a fresh one when there is none.
class FormInstancesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void oneChooserAtMost_data();
    void oneChooserAtMost();
    void onlyTheLeftButtonsDoubleClickInText1ShowsTheChooser();
    void mainWindowWorksWhileChooserIsOpen();
    void openFillsTheOpenMainWindow();
    void openAfterMainWindowClosedShowsAFreshOne_data();
    void openAfterMainWindowClosedShowsAFreshOne();
    void programEndsWithItsLastWindow();
};

void FormInstancesTest::oneChooserAtMost_data() {
    QTest::addColumn<Opener>("first");
    QTest::addColumn<Opener>("second");
    QTest::newRow("Command2 twice") << Opener::Command2 << Opener::Command2;
    QTest::newRow("Text1 double click twice")
        << Opener::Text1DoubleClick << Opener::Text1DoubleClick;
    QTest::newRow("Command2, then Text1") << Opener::Command2 << Opener::Text1DoubleClick;
}

void FormInstancesTest::oneChooserAtMost() {
    QFETCH(Opener, first);
    QFETCH(Opener, second);
    Form1& form = mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    askForChooser(form, first);
    QPointer<openDialog> chooser = visibleChooser();
    QVERIFY2(chooser != nullptr, "the chooser is shown");
    // A parent would take the chooser down with it when closed and destroyed; without one the
    // chooser can outlive the main window, as the later tests need.
    QVERIFY(chooser->parentWidget() == nullptr);
    // A modal chooser would block the second request, which comes from the main window while the
    // chooser is still up.
    QVERIFY2(!chooser->isModal(), "shown modeless");
    QVERIFY(form.isVisible());

    askForChooser(form, second);
    QCOMPARE(visibleForms<openDialog>().size(), 1);
    // The count alone would also be right if the old chooser had been swapped for a new one;
    // comparing the pointers shows that the same one is still there.
    QCOMPARE(visibleChooser(), chooser.data());

    chooser->close();
    // Closing only schedules the deletion, so it must be carried out here before the QPointer can
    // read as null.
    runDeferredDeletes();
    QVERIFY2(chooser.isNull(), "a closed chooser is gone");
    askForChooser(form, second);
    QVERIFY2(visibleChooser() != nullptr, "a closed chooser is built afresh");
}

void FormInstancesTest::onlyTheLeftButtonsDoubleClickInText1ShowsTheChooser() {
    Form1& form = mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseDClick(control<QLineEdit>(form, "Text1"), other);
    }
    QVERIFY(visibleForms<openDialog>().isEmpty());
    // The left button is tried last, as a control: it proves that a double click does reach Text1,
    // so the empty result for the other two buttons means something.
    askForChooser(form, Opener::Text1DoubleClick);
    QCOMPARE(visibleForms<openDialog>().size(), 1);
}

void FormInstancesTest::mainWindowWorksWhileChooserIsOpen() {
    Form1& form = mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The path leads nowhere, so the run ends in an error box without needing a team file, while
    // openFile() still enables Command1.
    form.openFile(QStringLiteral("/no/such/"), QStringLiteral("Wg.wwp"));
    tombwright::ui::qt::showOpenDialog();
    QVERIFY(visibleChooser() != nullptr);

    QTest::keyClicks(control<QLineEdit>(form, "Text2"), "Bravo Team");
    QTest::keyClicks(control<QLineEdit>(form, "Text3"), "Boggy B");
    // Must exist before the click: the box waits for its answer inside the click, and nothing
    // after that line runs until it is closed.
    ModalBoxAnswerer answerer;
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);

    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().front().title, QStringLiteral("Error"));
    QVERIFY2(visibleChooser() != nullptr, "the run leaves the chooser open");
}

void FormInstancesTest::openFillsTheOpenMainWindow() {
    Form1& form = mainWindow();
    QTest::keyClicks(control<QLineEdit>(form, "Text2"), "Bravo Team");
    tombwright::ui::qt::showOpenDialog();
    // A plain pointer is enough, as it is not used again after the click on Open, which closes the
    // chooser.
    openDialog* chooser = visibleChooser();
    QVERIFY(chooser != nullptr);

    // Command1 here is the chooser's Open, not the main window's button of the same name. No file
    // is picked, so the main window receives the directory with an empty file name.
    QTest::mouseClick(control<QPushButton>(*chooser, "Command1"), Qt::LeftButton);

    QVERIFY(visibleForms<openDialog>().isEmpty());
    // Compares addresses, so Open must have filled the window that was already there and not a new
    // one beside it.
    QCOMPARE(visibleForms<Form1>(), QList<Form1*>{&form});
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), currentDirectoryText());
    QVERIFY(control<QPushButton>(form, "Command1")->isEnabled());
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QStringLiteral("Bravo Team"));
}

void FormInstancesTest::openAfterMainWindowClosedShowsAFreshOne_data() {
    QTest::addColumn<bool>("byCommand3");
    QTest::newRow("Exit Tombwright") << true;
    QTest::newRow("close box") << false;
}

// Left alone, the chooser's Open would fill an unloaded main window that nothing shows, and the
// program would go on running with no window on screen.
void FormInstancesTest::openAfterMainWindowClosedShowsAFreshOne() {
    QFETCH(bool, byCommand3);
    QPointer<Form1> first = &mainWindow();
    QTest::keyClicks(control<QLineEdit>(*first, "Text2"), "Bravo Team");
    // Row 5 and the typed team name differ from the starting state. Only a newly built window can
    // show row 0 and an empty Text2 afterwards; the old one shown again would still have both.
    control<QComboBox>(*first, "Combo1")->setCurrentIndex(5);
    tombwright::ui::qt::showOpenDialog();

    closeMainWindow(*first, byCommand3);
    // Destroys the first window before Open is clicked, so that Open cannot find it again.
    runDeferredDeletes();
    QVERIFY2(first.isNull(), "the main window is unloaded");
    openDialog* chooser = visibleChooser();
    QVERIFY2(chooser != nullptr, "the chooser stays open");

    QTest::mouseClick(control<QPushButton>(*chooser, "Command1"), Qt::LeftButton);

    const QList<Form1*> shown = visibleForms<Form1>();
    QCOMPARE(shown.size(), 1);
    Form1& fresh = *shown.front();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QCOMPARE(control<QLineEdit>(fresh, "Text1")->text(), currentDirectoryText());
    QVERIFY(control<QPushButton>(fresh, "Command1")->isEnabled());
    QCOMPARE(control<QLineEdit>(fresh, "Text2")->text(), QString());
    QCOMPARE(control<QComboBox>(fresh, "Combo1")->currentIndex(), 0);
    QCOMPARE(control<QStatusBar>(fresh, "stat1")->currentMessage(), QString());
    // mainWindow() must now give the window that Open showed; if it built another, later callers
    // would work on one the user does not see.
    QCOMPARE(&mainWindow(), &fresh);
}

// Runs the real event loop, which ends the program when no window is left.
void FormInstancesTest::programEndsWithItsLastWindow() {
    QStringList steps;
    QPointer<Form1> first = &mainWindow();
    // A timer of 0 ms fires only once the event loop runs, so the windows are closed inside
    // exec(), where closing the last one can end the program.
    QTimer::singleShot(0, this, [&] {
        tombwright::ui::qt::showOpenDialog();
        closeMainWindow(*first, true);
        steps << "main window closed";
        // The 50 ms leave the loop time to quit if it wrongly took the main window for the last
        // one; "still running" would then be absent from steps.
        QTimer::singleShot(50, this, [&] {
            steps << "still running";
            openDialog* chooser = visibleChooser();
            if (chooser == nullptr) {
                QCoreApplication::exit(2);
                return;
            }
            QTest::mouseClick(control<QPushButton>(*chooser, "Command1"), Qt::LeftButton);
            QTimer::singleShot(50, this, [&] {
                const auto fresh = visibleForms<Form1>();
                steps << (fresh.size() == 1 ? "fresh main window" : "no fresh main window");
                if (fresh.size() == 1) {
                    // No window is left after this, so the loop ends by itself and exec() returns
                    // 0. The codes set by hand tell the failures apart: 2 for no chooser, 3 for
                    // the time limit, 4 for no fresh main window.
                    closeMainWindow(*fresh.front(), false);
                } else {
                    QCoreApplication::exit(4);
                }
            });
        });
    });
    // If the program fails to end with its last window, exec() would never return; this stops it
    // after ten seconds.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [] { QCoreApplication::exit(3); });
    giveUp.start(10'000);

    const int exitCode = QApplication::exec();

    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(steps, (QStringList{"main window closed", "still running", "fresh main window"}));
    QCOMPARE(exitCode, 0);
    QVERIFY(visibleForms<QWidget>().isEmpty());
}

} // namespace tombwright::testing

QTEST_MAIN(tombwright::testing::FormInstancesTest)
#include "form_instances_test.moc"
