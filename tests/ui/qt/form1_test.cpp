// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on its own: its state at start, its controls' places and looks, openFile, the
// keyboard, resizing and what a screen reader is told.
#include "graves/grave_list.h"
#include "tests/graves/grave_texts.h"
#include "tests/ui/qt/open_windows.h"
#include "tests/ui/qt/support/modal_box_answerer.h"
#include "tests/ui/shared/support/design_places.h"
#include "ui/qt/form1.h"
#include "ui/qt/main_window.h"
#include "ui/qt/runtime/qt_text.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace tombwright::testing {

using tombwright::ui::qt::Form1;
using tombwright::ui::qt::mainWindow;
using tombwright::ui::qt::toQString;

namespace {

QLineEdit* text1(QWidget& form) {
    return control<QLineEdit>(form, "Text1");
}
QPushButton* command1(QWidget& form) {
    return control<QPushButton>(form, "Command1");
}

// QApplication::focusWidget() is null until one of the program's windows is active, so the tests
// that follow the focus or type keys come through here. A timeout only logs: QVERIFY returns
// without a value and so cannot stand in a function that returns Form1&. The caller's own checks
// then fail, with this warning printed ahead of them.
Form1& activeMainWindow() {
    Form1& form = mainWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        qWarning("The main window did not become active");
    }
    return form;
}

} // namespace

// QTest finds the tests through the private slots: a slot ending in _data fills the rows for the
// slot of the same name, which then runs once for each row. cleanup() runs after each of those
// runs, failed ones too, so one row's typed text or chosen file is not carried into the next. The
// tests fetch their window from mainWindow() again and keep no pointer to it between them.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void startState();
    void graveList();
    void controlPlaces_data();
    void controlPlaces();
    void looks();
    void tabOrder_data();
    void tabOrder();
    void openFile_data();
    void openFile();
    void typedPathLeavesCommand1Disabled();
    void enterAndEscapePressNothing();
    void resizingMovesNoControl_data();
    void resizingMovesNoControl();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void command3ClosesTheWindow();
};

void Form1Test::startState() {
    Form1& form = activeMainWindow();

    QCOMPARE(form.windowTitle(), QStringLiteral("Tombwright - WWP"));
    QCOMPARE(control<QComboBox>(form, "Combo1")->currentText(), toQString(firstGraveText));
    QCOMPARE(control<QStatusBar>(form, "stat1")->currentMessage(), QString());
    QCOMPARE(text1(form)->text(), QStringLiteral("..."));
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QString());
    QCOMPARE(control<QLineEdit>(form, "Text3")->text(), QString());
    // The "..." in Text1 does not count as a chosen file: Command1 is the one control of the seven
    // checked here that starts disabled, and openFile() is what enables it.
    QVERIFY(!command1(form)->isEnabled());
    for (const char* name : {"Command2", "Command3", "Combo1", "Text1", "Text2", "Text3"}) {
        QVERIFY2(control<QWidget>(form, name)->isEnabled(), name);
    }
    // The focus starts in Text1 although Text1 comes last in the tab order; tabOrder() relies on
    // this as the start of its walk.
    QCOMPARE(QApplication::focusWidget(), text1(form));

    QCOMPARE(form.size(), QSize(361, 375));
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    // QRect::center() drops the half pixel, so two centres that agree may differ by one on each
    // axis. manhattanLength() adds the two distances, and 1 + 1 = 2 still passes.
    QVERIFY2((form.geometry().center() - screenCentre).manhattanLength() <= 2,
             "the window opens centred on the screen");
}

void Form1Test::graveList() {
    Form1& form = mainWindow();
    auto* combo = control<QComboBox>(form, "Combo1");
    QVERIFY(!combo->isEditable());
    // The count is checked before the loop because a failed QCOMPARE leaves the function: the loop
    // then cannot ask graveList for a row beyond graveCount.
    QCOMPARE(combo->count(), static_cast<int>(tombwright::graveCount));
    for (int i = 0; i < combo->count(); ++i) {
        const tombwright::GraveEntry& entry = tombwright::graveList[static_cast<std::size_t>(i)];
        QCOMPARE(combo->itemText(i), toQString(entry.displayText));
        QCOMPARE(combo->itemData(i).toInt(), entry.code);
    }
    // Row 127 must carry code 127 as well as the last grave's text. In a shorter list itemText()
    // would give an empty string, so this also holds the list to at least 128 rows.
    QCOMPARE(combo->itemText(0x7F), toQString(lastGraveText));
    QCOMPARE(combo->itemData(0x7F).toInt(), 0x7F);
}

// QRect serves here as a carrier for four numbers in twips; controlPlaces() turns them into
// pixels. Each row is named after its control, so a failure tells which one is out of place.
void Form1Test::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    for (const DesignedPlace& place : form1Places) {
        QTest::newRow(place.control) << QString::fromLatin1(place.control)
                                     << QRect(place.left, place.top, place.width, place.height);
    }
}

void Form1Test::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Form1& form = mainWindow();
    // Geometry is read only once the window is on screen, since Qt may put off layout and size
    // changes until a window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // Left, top, width and height are each rounded by themselves, so a right edge is the sum of
    // two rounded numbers and not a rounded sum. The cast to double keeps the fraction for qRound:
    // at 15 twips to the pixel, 100 twips are 6.67 and become 7, where whole-number division would
    // give 6.
    const auto pixels = [](int value) { return qRound(double(value) / twipsPerPixel); };
    QCOMPARE(widget->geometry(), QRect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()),
                                       pixels(twips.height())));
    // geometry() is relative to the parent widget, so the same numbers under another parent would
    // be another place on screen. Frame1 and stat1 are let off; the other controls in the table
    // must sit directly in Frame1.
    if (name != QLatin1String("Frame1") && name != QLatin1String("stat1")) {
        QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }
}

void Form1Test::looks() {
    Form1& form = mainWindow();

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Qt fixes a window's size by making its minimum and maximum equal, so a difference between
    // them leaves room to resize.
    QVERIFY2(form.minimumSize() != form.maximumSize(), "the border is sizable");

    // family() returns the family that was asked for, not the one the system found to draw with,
    // so this passes on a machine without Verdana.
    QCOMPARE(form.font().family(), QStringLiteral("Verdana"));
    QCOMPARE(form.font().pointSizeF(), 8.25);
    const QFont title = control<QLabel>(form, "Label6")->font();
    QCOMPARE(title.pointSizeF(), 15.75);
    QVERIFY(title.bold());
    QCOMPARE(control<QComboBox>(form, "Combo1")->font().pointSizeF(), 6.75);
    QCOMPARE(control<QLabel>(form, "Label8")->font(), form.font());

    const QColor lightGrey(224, 224, 224);
    for (const char* name : {"Text1", "Text2", "Text3", "Combo1"}) {
        const QPalette palette = control<QWidget>(form, name)->palette();
        QCOMPARE(palette.color(QPalette::Active, QPalette::Text), lightGrey);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Base), QColor(Qt::black));
    }
    // A combo box that is not editable may be drawn by the style as a button, from Button and
    // ButtonText instead of Base and Text. Both pairs need the dark colours, or the box could turn
    // light under another style.
    const QPalette combo = control<QComboBox>(form, "Combo1")->palette();
    QCOMPARE(combo.color(QPalette::Active, QPalette::ButtonText), lightGrey);
    QCOMPARE(combo.color(QPalette::Active, QPalette::Button), QColor(Qt::black));

    for (QLabel* label : form.findChildren<QLabel*>()) {
        QVERIFY2(label->wordWrap(), qPrintable(label->objectName()));
        const bool centred =
            QStringList{"Label6", "Label10", "Label5"}.contains(label->objectName());
        // Comparing the two flags tests both ways: the three named labels must be centred and the
        // others must not be.
        QCOMPARE(label->alignment().testFlag(Qt::AlignHCenter), centred);
    }
    QVERIFY(control<QLabel>(form, "Label5")->text().contains(QStringLiteral(" Vantrel will ")));
    QVERIFY(control<QGroupBox>(form, "Frame1")->title().isEmpty());
    // Qt takes an ampersand in a button's text as the mark of an access key for the letter after
    // it.
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        QVERIFY2(!button->text().contains(u'&'), "no access keys");
    }
}

// Text1 ends both lists because the walk starts there: coming back to it proves that the tab order
// is a closed ring. Command1 appears only in the second row, as Tab skips disabled widgets.
void Form1Test::tabOrder_data() {
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("waiting for a file: Command1 passed over")
        << false << QStringList{"Command2", "Combo1", "Text2", "Text3", "Command3", "Text1"};
    QTest::newRow("ready") << true << QStringList{"Command1", "Command2", "Combo1", "Text2",
                                                  "Text3",    "Command3", "Text1"};
}

void Form1Test::tabOrder() {
    QFETCH(bool, fileChosen);
    QFETCH(QStringList, order);
    Form1& form = activeMainWindow();
    if (fileChosen) {
        form.openFile(QStringLiteral("C:\\Games\\"), QStringLiteral("Team.wwp"));
    }
    // This holds in the second row too, so openFile() must leave the focus where it was.
    QCOMPARE(QApplication::focusWidget(), text1(form));

    QStringList walked;
    // Each Tab goes to whichever widget has the focus at that moment, and there are as many
    // presses as expected names. A stop too many therefore shifts the rest: if the first row
    // wrongly stopped at Command1, its six presses would begin with Command1 and end on Command3,
    // never reaching Text1.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, order);
}

// The expected text is the directory and the name joined as they come: no separator is added, none
// is dropped from a doubled pair, and an empty name leaves the directory alone. The last row shows
// that the path need not exist.
void Form1Test::openFile_data() {
    QTest::addColumn<QString>("daDir");
    QTest::addColumn<QString>("daFile");
    QTest::addColumn<QString>("inText1");
    QTest::newRow("directory and file") << "C:\\Games\\"
                                        << "Team.wwp"
                                        << "C:\\Games\\Team.wwp";
    QTest::newRow("no file name") << "C:\\Games\\"
                                  << ""
                                  << "C:\\Games\\";
    QTest::newRow("root's doubled separator") << "/mnt/c//"
                                              << "Wg.wwp"
                                              << "/mnt/c//Wg.wwp";
    QTest::newRow("names no file") << "/no/such/"
                                   << "x"
                                   << "/no/such/x";
}

void Form1Test::openFile() {
    QFETCH(QString, daDir);
    QFETCH(QString, daFile);
    QFETCH(QString, inText1);
    Form1& form = mainWindow();
    // Typed before openFile() is called, so that the later check can show the call leaves the team
    // name alone.
    QTest::keyClicks(control<QLineEdit>(form, "Text2"), "Reds!");

    form.openFile(daDir, daFile);

    QCOMPARE(text1(form)->text(), inText1);
    QVERIFY(command1(form)->isEnabled());
    QCOMPARE(control<QLineEdit>(form, "Text2")->text(), QStringLiteral("Reds!"));

    // A second call replaces the first path and is not appended to it.
    form.openFile(QStringLiteral("D:\\"), QStringLiteral("Other.wwp"));
    QCOMPARE(text1(form)->text(), QStringLiteral("D:\\Other.wwp"));
}

void Form1Test::typedPathLeavesCommand1Disabled() {
    Form1& form = activeMainWindow();
    QLineEdit* path = text1(form);
    // With the "..." selected, the first key typed replaces it, so the field ends up holding the
    // path alone.
    path->selectAll();
    QTest::keyClicks(path, "/home/player/Wg.wwp");
    QTest::keyClick(path, Qt::Key_Return);

    // The text is checked first to prove that the keys arrived; otherwise a disabled Command1
    // would prove nothing.
    QCOMPARE(path->text(), QStringLiteral("/home/player/Wg.wwp"));
    QVERIFY(!command1(form)->isEnabled());
}

void Form1Test::enterAndEscapePressNothing() {
    Form1& form = activeMainWindow();
    // This enables Command1. Left disabled, it could not be clicked by any key, and the test would
    // pass without testing anything.
    form.openFile(QStringLiteral("/no/such/"), QStringLiteral("Wg.wwp"));
    QTest::keyClicks(control<QLineEdit>(form, "Text2"), "Bravo Team");
    QTest::keyClicks(control<QLineEdit>(form, "Text3"), "Boggy");
    ModalBoxAnswerer answerer; // a run started by mistake must not hang the test

    QList<QSignalSpy*> spies;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        // In a dialog, Enter presses the default button, and a button with autoDefault can become
        // the default by taking the focus. Both must be off for Enter in a field to do nothing.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // QSignalSpy cannot be copied, so the list holds pointers, which qDeleteAll() frees once
        // the counts are read.
        spies.append(new QSignalSpy(button, &QAbstractButton::clicked));
    }
    for (const char* name : {"Text1", "Text2", "Text3", "Combo1"}) {
        QWidget* field = control<QWidget>(form, name);
        field->setFocus();
        // Qt::Key_Return is the main key and Qt::Key_Enter the one on the number pad; code may
        // handle one and miss the other, so both are sent.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QTest::keyClick(field, Qt::Key_Escape);
    }
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        QWidget* button = control<QWidget>(form, name);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
    }
    // Escape also goes to the window itself, since a QDialog would close on it.
    QTest::keyClick(&form, Qt::Key_Escape);
    // Runs the event loop for a moment, so that anything a key has put off until later happens
    // before the counts are read.
    QTest::qWait(20);

    for (QSignalSpy* spy : spies) {
        QCOMPARE(spy->count(), 0);
    }
    qDeleteAll(spies);
    QVERIFY(answerer.boxes().isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(visibleForms<tombwright::ui::qt::openDialog>().isEmpty());
}

// The window starts at 361 by 375, so one row grows it both ways and the other shrinks it both
// ways.
void Form1Test::resizingMovesNoControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(640, 520);
    QTest::newRow("smaller") << QSize(240, 200);
}

void Form1Test::resizingMovesNoControl() {
    QFETCH(QSize, size);
    Form1& form = mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QHash<QWidget*, QRect> before;
    // findChildren() goes down through all levels, so the controls inside Frame1 are recorded as
    // well as Frame1 itself.
    for (QWidget* widget : control<QWidget>(form, "clientArea")->findChildren<QWidget*>()) {
        before.insert(widget, widget->geometry());
    }

    form.resize(size);
    // The window system may apply a new size late, so this polls until the size arrives and does
    // not compare at once.
    QTRY_COMPARE(form.size(), size);

    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QCOMPARE(it.key()->geometry(), it.value());
    }
    const QRect bar = control<QStatusBar>(form, "stat1")->geometry();
    // The status bar is the one control that follows the window: full width, 17 pixels high,
    // against the bottom edge. At 640 by 520 it lies at (0, 503), at 240 by 200 at (0, 183).
    QCOMPARE(bar, QRect(0, size.height() - 17, size.width(), 17));
}

void Form1Test::labelsNameTheirFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("Text1") << "Text1"
                           << "Team File:";
    QTest::newRow("Text2") << "Text2"
                           << "Team Name (Case Matters):";
    QTest::newRow("Text3") << "Text3"
                           << "First Worm's Name:";
    QTest::newRow("Combo1") << "Combo1"
                            << "Grave:";
}

void Form1Test::labelsNameTheirFields() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    Form1& form = mainWindow();
    auto* widget = form.findChild<QWidget*>(field);

    // Qt keeps this interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    const auto labels = accessible->relations(QAccessible::Label);
    // Exactly one label may claim the field; relations() pairs each related object with its
    // relation, hence first to reach the label.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), label);

#ifdef Q_OS_UNIX
    // Here Qt names a combo box after its chosen entry; screen readers take the label from
    // the relation above.
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
        return;
    }
#endif
    QCOMPARE(accessible->text(QAccessible::Name), label);
}

void Form1Test::command3ClosesTheWindow() {
    QPointer<Form1> form = &mainWindow();
    QTest::mouseClick(control<QPushButton>(*form, "Command3"), Qt::LeftButton);
    // Visibility is read before the deferred deletes run, because form is expected to be null
    // after them. The QPointer is what makes that last check possible: it clears itself when the
    // window is destroyed, where a plain pointer would dangle.
    QVERIFY(!form->isVisible());
    runDeferredDeletes();
    QVERIFY2(form.isNull(), "closing unloads the window");
}

} // namespace tombwright::testing

QTEST_MAIN(tombwright::testing::Form1Test)
#include "form1_test.moc"
