// SPDX-License-Identifier: GPL-3.0-or-later
// Whole grave changes through the real main window: a team file on disk, names typed, a grave
// chosen, "Change My Grave!" clicked and the message box answered.
#include "tests/engine/game_team_files.h"
#include "tests/graves/grave_texts.h"
#include "tests/windows/qt/open_windows.h"
#include "tests/windows/qt/support/modal_box_answerer.h"
#include "tests/windows/qt/team_file_bytes.h"
#include "windows/qt/form1.h"
#include "windows/qt/main_window.h"
#include "windows/qt/runtime/qt_text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using open_windows::control;
using tombwright::windows::Form1;
using tombwright::windows::toQString;

namespace {

constexpr qsizetype teamAt = 100;
constexpr qsizetype fileSize = 400;
// The team name starts at byte 100 and the worm's name at 117; the byte that a successful run
// changes is 220 past the team name, at 320, well inside the 400 bytes.
constexpr qsizetype graveAt = teamAt + 220;

// These controls are looked at twice: while the message box is up, where a row says whether they
// are enabled, and after the run, when each must be enabled again.
const char* const runControls[] = {"Command1", "Command2", "Command3", "Combo1", "Text2", "Text3"};

// Every status text that stat1 painted, in order: a run never returns to the event loop
// before its message box, so only texts painted at once show up here.
class PaintedStatusTexts : public QObject {
public:
    // The bar is held by reference and must outlive this object; Qt drops the event filter by
    // itself when this object is destroyed.
    explicit PaintedStatusTexts(QStatusBar& bar) : bar_(bar) { bar.installEventFilter(this); }

    QStringList texts;

protected:
    // The filter sees a paint event before the bar does, so currentMessage() is the text about to
    // be drawn. Repeated paints of one text count once, and returning false lets the bar paint as
    // usual.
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

// Walks `in` once and moves on in `wanted` at each match: Loading, Done is found in Loading,
// Parsing, Done, but Done, Loading is not. Extra texts are allowed, and an empty `wanted` always
// holds.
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
void pickInChooser(Form1& form, const QString& folder, const QString& fileName) {
    // The directory is changed just for the click that opens the chooser and put back before the
    // next check can return, so a failure does not leave the process inside a folder that is about
    // to be removed.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    QTest::mouseClick(control<QPushButton>(form, "Command2"), Qt::LeftButton);
    QDir::setCurrent(before);
    // The chooser has to be up as soon as the click returns; no events are awaited in between.
    tombwright::windows::openDialog* chooser = open_windows::visibleChooser();
    QVERIFY(chooser != nullptr);
    auto* files = control<QListWidget>(*chooser, "File1");
    const QList<QListWidgetItem*> found = files->findItems(fileName, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(found.front()).center());
    QTest::mouseClick(control<QPushButton>(*chooser, "Command1"), Qt::LeftButton);
    QVERIFY(open_windows::visibleForms<tombwright::windows::openDialog>().isEmpty());
}

// The QByteArray copies the bytes, so it may outlive the temporary it is made from, and the
// explicit size keeps any zero bytes inside.
QByteArray bytesOf(const tombwright::testing::Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Team files as the games write them, whose team keeps its grave.
QByteArray wgtWithCustomGrave() {
    // Bravo Team, which the row types in, stands between two other teams, so it is not simply the
    // first one found. Its first worm, Boggy B, is the worm the row types.
    const tombwright::testing::GameTeam teams[] = {
        {"Reds", {"Boggy A"}, 0x03},
        {"Bravo Team", {"Boggy B", "Spadge"}, 0x80},
        {"Blues", {"Chuck"}, 0x81},
    };
    return bytesOf(tombwright::testing::wgtTeamFile(teams));
}

QByteArray wwpWithGravestone() {
    // The team under test comes second here as well, behind one with a different worm name.
    const tombwright::testing::GameTeam teams[] = {
        {"Reds", {"Boggy A"}, 0x07},
        {"Bravo Team", {"Boggy B", "Spadge"}, 0x05},
    };
    return bytesOf(tombwright::testing::wwpTeamFile(teams));
}

// A file that cannot be opened reads as empty, so the comparison with the expected bytes fails
// instead of passing unnoticed.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class GraveRunTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each row, also after one that failed halfway, so its windows do not
    // stay open for the next row.
    void cleanup() { open_windows::closeAll(); }

    void wholeRun_data();
    void wholeRun();
};

void GraveRunTest::wholeRun_data() {
    // Rows stream their values in the order of these columns, and the types must match; Qt Test
    // stores plain string literals as QString. wholeRun() fetches them by column name.
    QTest::addColumn<bool>("inChooser"); // picked in the chooser, else handed to openFile
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("original"); // the team file's bytes before the run
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("worm");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statusWhileShown");
    QTest::addColumn<bool>("enabledWhileShown");
    QTest::addColumn<QStringList>("painted"); // status texts painted before the box, in order
    QTest::addColumn<bool>("written");

    const QByteArray plainFile = teamFileBytes("Bravo Team", "Boggy B", teamAt, fileSize);
    const QString success = QStringLiteral("Success! Grave for Bravo Team set to ") +
                            toQString(tombwright::testing::lastGraveText) + u'.';
    // Both ways of handing over the file must lead to the same texts and the same written byte.
    for (const bool inChooser : {true, false}) {
        QTest::newRow(inChooser ? "success, file picked in the chooser"
                                : "success, file handed to openFile")
            << inChooser << "Wg.wwp" << plainFile << "Bravo Team"
            << "Boggy B"
            << "Modification Complete" << success << "Done" << true
            << QStringList{"Loading Wg.wwp...", "Parsing Data...", "Writing Grave...", "Done"}
            << true;
    }
    // Only Wg.wwp is ever put on disk, so Missing.wwp cannot be opened. The expected texts still
    // say Wg.wwp and Wg.wgt: they are fixed and do not follow the chosen file.
    QTest::newRow("missing file")
        << false << "Missing.wwp" << plainFile << "Bravo Team"
        << "Boggy B"
        << "Error"
        << "Could not open Wg.wgt, it is probably in use by another program."
        << "Loading Wg.wwp..." << false << QStringList{"Loading Wg.wwp..."} << false;
    // Read as rich text, the tags would vanish and Reds would turn bold; the box must show them
    // literally.
    QTest::newRow("team name shown as typed, not as markup")
        << false << "Wg.wwp" << plainFile << "<b>Reds</b>"
        << "Boggy B"
        << "Error"
        << "Could not find the team name '<b>Reds</b>' inside Wg.wgt."
        << "Parsing Data..." << false << QStringList{"Loading Wg.wwp...", "Parsing Data..."}
        << false;
    // Reds has four letters, one below the minimum. The run stops before it touches the file,
    // hence the empty status, the enabled controls and no painted texts to look for.
    QTest::newRow("team name too short")
        << false << "Wg.wwp" << plainFile << "Reds"
        << "Boggy B"
        << "Name Length Error"
        << "The Team Name is too short. The name should be 5 or more letters, else the parser "
           "runs the risk of finding the name somewhere else in the file. If you really need a "
           "name below 5 letters you can always change it back..."
        << "" << true << QStringList{} << false;
    // The refusal comes after the file was loaded and parsed; with `written` false, the file must
    // still hold its original bytes.
    QTest::newRow("custom grave picture refused")
        << true << "Wg.wwp" << wgtWithCustomGrave() << "Bravo Team"
        << "Boggy B"
        << "Error"
        << "The team 'Bravo Team' has a custom grave picture, and a grave written over it would "
           "break the team file. Nothing was changed. In the game, give this team one of the six "
           "default graves first."
        << "Parsing Data..." << false << QStringList{"Loading Wg.wwp...", "Parsing Data..."}
        << false;
    QTest::newRow("default grave refused")
        << true << "Wg.wwp" << wwpWithGravestone() << "Bravo Team"
        << "Boggy B"
        << "Error"
        << "The team 'Bravo Team' still has one of the six default graves, and a team changed "
           "from one of them disappears from the game. Nothing was changed. In the game, set "
           "this team's grave to something other than the six default graves first."
        << "Parsing Data..." << false << QStringList{"Loading Wg.wwp...", "Parsing Data..."}
        << false;
}

void GraveRunTest::wholeRun() {
    QFETCH(bool, inChooser);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, original);
    QFETCH(QString, team);
    QFETCH(QString, worm);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, statusWhileShown);
    QFETCH(bool, enabledWhileShown);
    QFETCH(QStringList, painted);
    QFETCH(bool, written);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The name on disk is the same in every row, whatever `fileName` says.
    const QString teamFile = folder.filePath(QStringLiteral("Wg.wwp"));
    {
        // The enclosing block closes the file, which flushes it, before the program opens it.
        QFile file(teamFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(original), original.size());
    }

    Form1& form = tombwright::windows::mainWindow();
    // The keys typed below need an active window, since focus only takes effect there.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* stat1 = control<QStatusBar>(form, "stat1");
    if (inChooser) {
        pickInChooser(form, folder.path(), fileName);
        // A failed check inside pickInChooser() returns from that function alone, so the failure
        // has to be asked for here to end the row.
        if (QTest::currentTestFailed()) {
            return;
        }
    } else {
        // openFile() is given the folder with its trailing slash and the bare file name; Text1
        // must then show the two joined.
        form.openFile(folder.path() + u'/', fileName);
    }
    QCOMPARE(control<QLineEdit>(form, "Text1")->text(), folder.filePath(fileName));
    QTest::keyClicks(control<QLineEdit>(form, "Text2"), team);
    QTest::keyClicks(control<QLineEdit>(form, "Text3"), worm);
    auto* combo = control<QComboBox>(form, "Combo1");
    combo->setFocus();
    // End moves the combo box to its last entry, the grave whose text the success message repeats.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentText(), toQString(tombwright::testing::lastGraveText));

    // Watching starts after the form is filled in, so texts painted during the setup are not
    // counted.
    PaintedStatusTexts paints(*stat1);
    // Must exist before the click, which does not return until the box is closed. The lambda runs
    // while the box is still up and so records the form as the user would see it behind the box.
    ModalBoxAnswerer answerer([&](SeenBox& box) {
        box.statusText = stat1->currentMessage();
        for (const char* name : runControls) {
            box.controlsEnabled.append(control<QWidget>(form, name)->isEnabled());
        }
    });
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);

    // Checked before front(), which needs at least one box; a second box would be a failure too.
    QCOMPARE(answerer.boxes().size(), 1);
    const SeenBox& box = answerer.boxes().front();
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.over, &form);
    QCOMPARE(box.statusText, statusWhileShown);
    // One flag per name in `runControls`: six times true or six times false, so a partly disabled
    // form fails.
    QCOMPARE(box.controlsEnabled, QList<bool>(std::size(runControls), enabledWhileShown));
    QVERIFY2(isSubsequence(painted, paints.texts), qPrintable(paints.texts.join(u'|')));

    // The whole file is compared, so a stray write anywhere shows. In the plain file byte 320 is
    // filler, 1 + 320 % 13 = 9, and becomes 0x7F.
    QByteArray expected = original;
    if (written) {
        // Only the plain file's rows write.
        expected[graveAt] = '\x7F';
    }
    QCOMPARE(readAll(teamFile), expected);
    for (const char* name : runControls) {
        QVERIFY2(control<QWidget>(form, name)->isEnabled(), name);
    }
    // Once the box is answered the status is cleared again, after a failed run as well as a good
    // one.
    QCOMPARE(stat1->currentMessage(), QString());
}

QTEST_MAIN(GraveRunTest)
#include "grave_run_test.moc"
