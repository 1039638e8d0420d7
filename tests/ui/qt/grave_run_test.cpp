// SPDX-License-Identifier: GPL-3.0-or-later
// Whole grave changes through the real main window: a team file on disk, names typed, a grave
// chosen, "Change My Grave!" clicked and the message box answered.
#include "tests/support/current_directory.h"
#include "tests/support/run_cases.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/qt/open_windows.h"
#include "tests/ui/qt/support/modal_box_answerer.h"
#include "ui/qt/form1.h"
#include "ui/qt/main_window.h"
#include "ui/qt/runtime/qt_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

namespace tombwright::testing {

using tombwright::ui::qt::Form1;
using tombwright::ui::qt::fromPath;
using tombwright::ui::qt::toQString;

namespace {

// The controls compared twice in each run, under the message box and after it. Text1 is not among
// them.
const char* const runControls[] = {"Command1", "Command2", "Command3", "Combo1", "Text2", "Text3"};

// Every status text that stat1 painted, in order: a run never returns to the event loop
// before its message box, so only texts painted at once show up here.
class PaintedStatusTexts : public QObject {
public:
    // Only a reference to the bar is kept, so the bar must outlive this object. Qt drops the
    // filter by itself when this object is destroyed.
    explicit PaintedStatusTexts(QStatusBar& bar) : bar_(bar) { bar.installEventFilter(this); }

    QStringList texts;

protected:
    // Several paints of one text in a row count once, but a text that comes back after another is
    // listed again: painting A, A, B, A gives A, B, A. Returning false lets the bar go on and
    // paint itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar_ && event->type() == QEvent::Paint &&
            (texts.isEmpty() || texts.back() != bar_.currentMessage())) {
            texts.append(bar_.currentMessage());
        }
        return false;
    }

private:
    QStatusBar& bar_;
};

// One pass that moves on in wanted at each match, so gaps are allowed but the order is not free.
// In A, B, C the wanted A, C is found, while C, A stops after C with at = 1 and fails. An empty
// wanted list passes.
bool isSubsequence(const QStringList& wanted, const QStringList& in) {
    qsizetype at = 0;
    for (const QString& text : in) {
        if (at < wanted.size() && text == wanted[at]) {
            ++at;
        }
    }
    return at == wanted.size();
}

// The user's way: "Select Team File", the file clicked in the chooser, which starts on the
// current directory, and "Open".
void pickInChooser(Form1& form, const std::filesystem::path& folder, const QString& fileName) {
    {
        const CurrentDirectory inFolder(folder);
        QTest::mouseClick(control<QPushButton>(form, "Command2"), Qt::LeftButton);
    }
    ui::qt::openDialog* chooser = visibleChooser();
    // A failed QVERIFY returns from this helper only, not from the test, so wholeRun() asks
    // currentTestFailed() after the call.
    QVERIFY(chooser != nullptr);
    auto* files = control<QListWidget>(*chooser, "File1");
    const QList<QListWidgetItem*> found = files->findItems(fileName, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // A list widget takes its mouse clicks on the viewport, and visualItemRect() is measured in
    // the viewport's coordinates.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(found.front()).center());
    QTest::mouseClick(control<QPushButton>(*chooser, "Command1"), Qt::LeftButton);
    QVERIFY(visibleForms<ui::qt::openDialog>().isEmpty());
}

// From the top of the list, a step down the keyboard for each entry passed.
void chooseGrave(QComboBox& combo, int index) {
    combo.setFocus();
    // Home makes the result independent of the entry chosen before: index 0 needs no further key,
    // index 3 needs three steps down.
    QTest::keyClick(&combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(&combo, Qt::Key_Down);
    }
}

// Makes a copy, so the result does not depend on bytes. It gives QCOMPARE a type whose contents it
// can print when two files differ.
QByteArray bytesOf(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QStringList textsOf(const std::vector<std::u16string_view>& texts) {
    QStringList list;
    for (const std::u16string_view text : texts) {
        list.append(toQString(text));
    }
    return list;
}

} // namespace

// One test covers all the runs. wholeRun_data() passes only a row number and the way the file is
// chosen; wholeRun() looks up the case, plays the user's part up to the click on Command1, and
// compares the box, the painted statuses and the bytes on disk with what the case expects.
class GraveRunTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void wholeRun_data();
    void wholeRun();
};

void GraveRunTest::wholeRun_data() {
    QTest::addColumn<int>("row");        // in runCases()
    QTest::addColumn<bool>("inChooser"); // picked in the chooser, else handed to openFile
    for (std::size_t i = 0; i < runCases().size(); ++i) {
        const RunCase& row = runCases()[i];
        // Both ways of choosing a file use the same case, so the suffix keeps their row names
        // apart.
        QTest::addRow("%s, file handed to openFile", row.name) << static_cast<int>(i) << false;
        // Only a file that is there can be picked.
        if (row.run.fileName == teamFileName) {
            QTest::addRow("%s, file picked in the chooser", row.name)
                << static_cast<int>(i) << true;
        }
    }
}

void GraveRunTest::wholeRun() {
    QFETCH(int, row);
    QFETCH(bool, inChooser);
    const RunCase& run = runCases()[static_cast<std::size_t>(row)];
    const ScratchFolder folder;
    // The file is written under teamFileName even when the case names another. Such a case is thus
    // given a name that was not written, and the later comparison shows what became of the real
    // file.
    folder.write(teamFileName, run.run.file);
    const QString fileName =
        QString::fromUtf8(run.run.fileName.data(), static_cast<qsizetype>(run.run.fileName.size()));

    Form1& form = ui::qt::mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* stat1 = control<QStatusBar>(form, "stat1");
    if (inChooser) {
        pickInChooser(form, folder.path(), fileName);
        // Without this the test would go on with no file chosen and bury the first failure under
        // later ones.
        if (QTest::currentTestFailed()) {
            return;
        }
    } else {
        form.openFile(fromPath(folder.path()) + u'/', fileName);
    }
    // Both ways must leave the same path in Text1, so the rest of the test need not know which was
    // taken.
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), fromPath(folder.path()) + u'/' + fileName);
    QTest::keyClicks(control<QLineEdit>(form, "Text2"), toQString(run.run.team));
    QTest::keyClicks(control<QLineEdit>(form, "Text3"), toQString(run.run.worm));
    auto* combo = control<QComboBox>(form, "Combo1");
    chooseGrave(*combo, run.run.grave);
    QCOMPARE(combo->currentIndex(), run.run.grave);

    // Set up after the typing and choosing, so that what it records comes from the run and not
    // from the preparation.
    PaintedStatusTexts paints(*stat1);
    // The callback reads the window while the box is still up. That state is gone once the click
    // returns, because the run then has finished and put the controls back.
    ModalBoxAnswerer answerer([&](SeenBox& box) {
        box.statusText = stat1->currentMessage();
        for (const char* name : runControls) {
            box.controlsEnabled.append(control<QWidget>(form, name)->isEnabled());
        }
    });
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);

    QCOMPARE(answerer.boxes().size(), 1);
    const SeenBox& box = answerer.boxes().front();
    QCOMPARE(box.title, toQString(run.title));
    QCOMPARE(box.text, toQString(run.text));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.over, &form);
    QCOMPARE(box.statusText, toQString(statusUnderBox(run)));
    // Round brackets give one copy of the flag for each of the six controls; braces would try to
    // make a list of two values.
    QCOMPARE(box.controlsEnabled, QList<bool>(std::size(runControls), run.enabledUnderBox));
    // Looks for the expected texts in order but tolerates others between them, such as the text
    // already on the bar when it is repainted.
    QVERIFY2(isSubsequence(textsOf(run.statuses), paints.texts),
             qPrintable(paints.texts.join(u'|')));

    // Compares the whole file, so a change in a byte the run should have left alone is caught too.
    QCOMPARE(bytesOf(readAll(folder.path(teamFileName))), bytesOf(run.after));
    // Once the box is answered the controls must be usable again and the status empty, whether or
    // not the run succeeded.
    for (const char* name : runControls) {
        QVERIFY2(control<QWidget>(form, name)->isEnabled(), name);
    }
    QCOMPARE(stat1->currentMessage(), QString());
}

} // namespace tombwright::testing

QTEST_MAIN(tombwright::testing::GraveRunTest)
#include "grave_run_test.moc"
