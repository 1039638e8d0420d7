// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/current_directory.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/qt/chooser/chooser_test_support.h"
#include "tests/ui/qt/support/modal_box_answerer.h"
#include "tests/ui/shared/support/design_places.h"
#include "tests/ui/shared/support/fixed_drive_source.h"
#include "tests/ui/shared/support/team_tree.h"
#include "ui/qt/chooser/dir_list_box.h"
#include "ui/qt/chooser/drive_list_box.h"
#include "ui/qt/chooser/file_list_box.h"
#include "ui/qt/chooser/open_dialog.h"
#include "ui/qt/runtime/qt_text.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

namespace tombwright::testing {

using namespace tombwright::ui::qt;
using namespace tombwright::ui::shared;

namespace {

// Drives the whole chooser dialog by mouse, keyboard and drive choice, and checks its looks, how
// its lists follow one another, what it hands to its open callback and how it closes. Each test
// starts in a fresh tree that is also the current directory, then calls showChooser() to build a
// dialog over three fixed drives. The callback appends each call to openCalls_, together with
// whether the chooser was still visible. The tests expect a closed chooser to delete itself, so
// they follow it through a guarded pointer.
struct OpenCall {
    QString daDir;
    QString daFile;
    bool chooserStillShown = false;
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, and init() and cleanup()
// run around each row. The control accessors look up children of chooser_ by object name, so
// showChooser() has to come first.
class OpenDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowLooksAsDesigned();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void listsAreLightGreyOnBlack_data();
    void listsAreLightGreyOnBlack();
    void tabOrderStartsAtTheFileList();
    void listsHaveAccessibleNames_data();
    void listsHaveAccessibleNames();

    void directoryListShowsAncestorsThenSubdirectories();
    void fileListShowsTeamFilesOnly();
    void directoryGestures_data();
    void directoryGestures();

    void openHandsOnDirectoryAndFile_data();
    void openHandsOnDirectoryAndFile();
    void openOnARootDoublesTheSeparator();
    void cancelAndCloseBoxCloseWithoutOpening_data();
    void cancelAndCloseBoxCloseWithoutOpening();
    void enterAndEscapePressNothing_data();
    void enterAndEscapePressNothing();
    void everyShowingStartsAfresh();
    void otherButtonsDoubleClickingAFileOpenNothing();
    void startsAtHomeWhenTheCurrentDirectoryWasRemoved();

    void movingToADriveGoesToItsCurrentDirectoryOrRoot();
    void unreadableDriveIsReportedAndChangesNothingElse();

    void keepsTheProgramRunningAfterTheMainWindowCloses();

private:
    bool showChooser();
    DirListBox& dir1() const { return *chooser_->findChild<DirListBox*>(QStringLiteral("Dir1")); }
    FileListBox& file1() const {
        return *chooser_->findChild<FileListBox*>(QStringLiteral("File1"));
    }
    DriveListBox& drive1() const {
        return *chooser_->findChild<DriveListBox*>(QStringLiteral("Drive1"));
    }
    QPushButton& button(const char* name) const {
        return *chooser_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The full path of the highlighted entry. A single click moves it without opening anything, so
    // it can differ from the directory whose files are listed.
    QString highlightedDirectory() const { return dir1().List(dir1().ListIndex()); }
    // Used both to build the drive and to find it again; the two must agree, since drives are
    // chosen and compared by text.
    QString treeDriveText() const { return treeRoot_ + QStringLiteral(" [TEAMS]"); }
    // A text that matches no drive gives index -1, which clears the choice instead of choosing.
    void chooseDrive(const QString& text) { drive1().setCurrentIndex(drive1().findText(text)); }

    std::unique_ptr<ScratchFolder> tree_;
    QString treeRoot_;
    std::unique_ptr<CurrentDirectory> currentDirectory_;
    // Becomes null when the dialog is deleted, which lets the tests tell a hidden chooser from a
    // destroyed one.
    QPointer<openDialog> chooser_;
    QList<OpenCall> openCalls_;
};

void OpenDialogTest::init() {
    tree_ = std::make_unique<ScratchFolder>(teamTree);
    treeRoot_ = fromPath(tree_->path());
    // Has to be in place before a chooser is built, because the chooser starts at the process's
    // current directory.
    currentDirectory_ = std::make_unique<CurrentDirectory>(tree_->path());
    // One test object serves all the tests, so calls recorded by an earlier one would otherwise be
    // counted again.
    openCalls_.clear();
}

void OpenDialogTest::cleanup() {
    // Undoes init() in reverse, with the dialog going first while its folder is still there. If
    // the chooser has already deleted itself the pointer is null and the delete does nothing.
    delete chooser_;
    currentDirectory_.reset();
    tree_.reset();
}

bool OpenDialogTest::showChooser() {
    // The roots overlap on purpose: the tree lies below "/", so the deeper drive has to win for
    // paths inside it. The third root does not exist, and its text looks like markup, which tests
    // how the error message is shown.
    std::vector<DriveEntry> drives{
        driveEntry(QStringLiteral("/"), QStringLiteral("/")),
        driveEntry(treeDriveText(), treeRoot_),
        driveEntry(QStringLiteral("<gone> [NO DISK]"), treeRoot_ + QStringLiteral("/no-disk")),
    };
    const auto onOpen = [this](const QString& daDir, const QString& daFile) {
        // Visibility is read at the moment of the call, as it could not be recovered afterwards.
        // The null check covers a chooser that is already gone.
        openCalls_.push_back({daDir, daFile, chooser_ && chooser_->isVisible()});
    };
    // The dialog has no parent to delete it; it goes either by closing itself or in cleanup().
    chooser_ = new openDialog(onOpen, std::make_unique<FixedDriveSource>(std::move(drives)));
    chooser_->show();
    return QTest::qWaitForWindowExposed(chooser_);
}

void OpenDialogTest::windowLooksAsDesigned() {
    QVERIFY(showChooser());
    QCOMPARE(chooser_->windowTitle(), QStringLiteral("Select Your Team File"));
    QCOMPARE(chooser_->size(), QSize(303, 241));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(chooser_->minimumSize(), chooser_->maximumSize());
    const Qt::WindowFlags flags = chooser_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // A tool window gets no task bar button.
    QCOMPARE(chooser_->windowType(), Qt::Tool);
    QVERIFY(chooser_->windowIcon().availableSizes().contains(QSize(16, 16)));
    // One pixel of slack, since the centre of a rectangle is rounded to whole pixels and the frame
    // and the screen may round differently.
    QVERIFY(qAbs(chooser_->frameGeometry().center().x() -
                 chooser_->screen()->availableGeometry().center().x()) <= 1);
    QVERIFY(qAbs(chooser_->frameGeometry().center().y() -
                 chooser_->screen()->availableGeometry().center().y()) <= 1);
}

void OpenDialogTest::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("fontFamily");
    QTest::newRow("File1") << "File1"
                           << "Verdana";
    QTest::newRow("Dir1") << "Dir1"
                          << "Verdana";
    QTest::newRow("Command1") << "Command1"
                              << "Verdana";
    QTest::newRow("Command2") << "Command2"
                              << "Verdana";
    QTest::newRow("Drive1") << "Drive1"
                            << "MS Sans Serif";
}

void OpenDialogTest::controlsSitWhereDesigned() {
    QFETCH(QString, control);
    QFETCH(QString, fontFamily);
    QVERIFY(showChooser());
    const auto* widget = chooser_->findChild<QWidget*>(control);
    QVERIFY(widget);
    const DesignedPlace& twips = placeOf(openDialogPlaces, control.toStdString());
    // Left, top, width and height are converted and rounded separately; the right and bottom edges
    // are not rounded from the design but follow from the rounded values.
    const auto pixels = [](int value) { return qRound(double(value) / twipsPerPixel); };
    QCOMPARE(widget->geometry(), QRect(pixels(twips.left), pixels(twips.top), pixels(twips.width),
                                       pixels(twips.height)));
    // QFont::family() gives the family that was asked for, not the one substituted for it, so the
    // test also passes where these fonts are not installed.
    QCOMPARE(widget->font().family(), fontFamily);
    // pointSize() is an integer and would lose the quarter point.
    QCOMPARE(widget->font().pointSizeF(), 8.25);
    QVERIFY(widget->isEnabled());
}

void OpenDialogTest::listsAreLightGreyOnBlack_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("File1") << "File1";
    QTest::newRow("Dir1") << "Dir1";
}

void OpenDialogTest::listsAreLightGreyOnBlack() {
    QFETCH(QString, control);
    QVERIFY(showChooser());
    const auto* list = chooser_->findChild<QListWidget*>(control);
    QVERIFY(list);
    QCOMPARE(list->palette().color(QPalette::Active, QPalette::Text), QColor(224, 224, 224));
    // The inactive group is checked as well, so that the text keeps its colour when the window
    // loses activation.
    QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Text), QColor(224, 224, 224));
    // The bottom right corner lies below the last entry: nothing but the background.
    const QImage picture = list->viewport()->grab().toImage();
    // Measured from the image itself, whose size in pixels differs from the viewport's on a scaled
    // display.
    QCOMPARE(picture.pixelColor(picture.width() - 2, picture.height() - 2), QColor(Qt::black));
}

void OpenDialogTest::tabOrderStartsAtTheFileList() {
    QVERIFY(showChooser());
    // QApplication::focusWidget() is null while none of the program's windows is active, so the
    // checks below need an active window first.
    chooser_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chooser_));
    QCOMPARE(QApplication::focusWidget(), &file1());
    // The last step returns to File1, which shows that the tab order is a closed ring of five
    // controls.
    for (const char* next : {"Dir1", "Command1", "Command2", "Drive1", "File1"}) {
        // The key goes to whichever widget has the focus now, so each step depends on the one
        // before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

void OpenDialogTest::listsHaveAccessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("Drive1") << "Drive1"
                            << "Drives";
    QTest::newRow("Dir1") << "Dir1"
                          << "Directories";
    QTest::newRow("File1") << "File1"
                           << "Team files";
}

void OpenDialogTest::listsHaveAccessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QVERIFY(showChooser());
    auto* widget = chooser_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->accessibleName(), name);
    // Over AT-SPI Qt names a combo box by its current choice instead, so only the lists are
    // held to passing the name on.
    if (qobject_cast<QComboBox*>(widget) == nullptr) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // The property checked above is only what was set; this is the name an assistive tool is
        // given.
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
}

void OpenDialogTest::directoryListShowsAncestorsThenSubdirectories() {
    QVERIFY(showChooser());
    QStringList ancestors{QStringLiteral("/")};
    // Walks upwards and inserts each folder right after the root, which reverses the order. For
    // "/tmp/x" the list grows from "/" to "/", "/tmp/x" and then to "/", "/tmp", "/tmp/x".
    for (QDir walker(treeRoot_); !walker.isRoot(); walker.cdUp()) {
        ancestors.insert(1, walker.absolutePath());
    }
    // The order ignores case: by character code "Zeta" would stand before "folder.wwp". A hidden
    // folder is listed, and so is a folder named like a team file.
    const QStringList subdirectories{".hidden", "folder.wwp", "nested", "Zeta"};
    // The opened directory is the last of the ancestors: with three of them it is row 2, and its
    // subdirectories start at row 3.
    const int current = static_cast<int>(ancestors.size()) - 1;

    QCOMPARE(dir1().count(), static_cast<int>(ancestors.size() + subdirectories.size()));
    QCOMPARE(dir1().ListIndex(), current);
    QCOMPARE(highlightedDirectory(), treeRoot_);
    QVERIFY(dir1().item(current)->isSelected());
    for (qsizetype i = 0; i < ancestors.size(); ++i) {
        const int row = static_cast<int>(i);
        QCOMPARE(dir1().List(row), ancestors[i]);
        QCOMPARE(dir1().depth(row), row);
        // The root needs its own text because QFileInfo gives an empty file name for "/".
        QCOMPARE(dir1().item(row)->text(),
                 i == 0 ? QStringLiteral("/") : QFileInfo(ancestors[i]).fileName());
    }
    for (qsizetype i = 0; i < subdirectories.size(); ++i) {
        const int row = static_cast<int>(ancestors.size() + i);
        QCOMPARE(dir1().item(row)->text(), subdirectories[i]);
        QCOMPARE(dir1().List(row), treeRoot_ + u'/' + subdirectories[i]);
        // Subdirectories share one depth, a step below the opened directory, whereas the ancestors
        // above get one deeper with each row.
        QCOMPARE(dir1().depth(row), current + 1);
    }
    // Only a root's text ends in the separator.
    for (int row = 1; row < dir1().count(); ++row) {
        QVERIFY(!dir1().List(row).endsWith(u'/'));
    }
}

void OpenDialogTest::fileListShowsTeamFilesOnly() {
    QVERIFY(showChooser());
    QCOMPARE(entryTexts(file1()), QStringList({"a.wwp", "B.WWP"}));
    QCOMPARE(file1().FileName(), QString());
    // Both "/" and the tree's drive contain the current directory; the one with the deeper root is
    // shown.
    QCOMPARE(drive1().Drive(), treeDriveText());
}

void OpenDialogTest::directoryGestures_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expectedDirectory");
    QTest::addColumn<QStringList>("expectedSubdirectories");
    QTest::addColumn<QStringList>("expectedFiles");
    const QStringList treeSubdirectories{".hidden", "folder.wwp", "nested", "Zeta"};
    const QStringList treeFiles{"a.wwp", "B.WWP"};
    // The subdirectories and files expected here are those of the tree, because a highlight alone
    // must leave both lists as they were.
    QTest::newRow("single click highlights only") << "click"
                                                  << "nested"
                                                  << "nested" << treeSubdirectories << treeFiles;
    QTest::newRow("double click opens") << "double click"
                                        << "nested"
                                        << "nested" << QStringList{"inner"} << QStringList{"n.wwp"};
    QTest::newRow("Enter opens the highlighted entry")
        << "Enter"
        << "nested"
        << "nested" << QStringList{"inner"} << QStringList{"n.wwp"};
    QTest::newRow("hidden folder") << "double click"
                                   << ".hidden"
                                   << ".hidden" << QStringList{} << QStringList{"team.wwp"};
    // The empty lists are never compared: the test returns early for the root, whose contents
    // depend on the machine.
    QTest::newRow("up to an ancestor") << "double click"
                                       << "/"
                                       << "/" << QStringList{} << QStringList{};
}

void OpenDialogTest::directoryGestures() {
    QFETCH(QString, gesture);
    QFETCH(QString, entry);
    QFETCH(QString, expectedDirectory);
    QFETCH(QStringList, expectedSubdirectories);
    QFETCH(QStringList, expectedFiles);
    QVERIFY(showChooser());
    const QStringList before = entryTexts(dir1());
    // Other entries are relative to the tree, but the root is already a full path and must not be
    // appended to it.
    const QString expectedPath =
        expectedDirectory == u"/" ? QStringLiteral("/") : treeRoot_ + u'/' + expectedDirectory;

    if (gesture == u"double click") {
        QVERIFY(doubleClickEntry(dir1(), entry));
    } else {
        QVERIFY(clickEntry(dir1(), entry));
        // Return acts on the highlighted entry, so the click before it is part of this gesture.
        if (gesture == u"Enter") {
            QTest::keyClick(&dir1(), Qt::Key_Return);
        }
    }

    QCOMPARE(highlightedDirectory(), expectedPath);
    QVERIFY(chooser_->isVisible());
    if (expectedPath == u"/") {
        // The root's own subdirectories belong to the machine; the root is then the only entry
        // above them, and the file list follows it.
        QCOMPARE(dir1().ListIndex(), 0);
        QCOMPARE(file1().Path(), QStringLiteral("/"));
        return;
    }
    if (gesture == u"click") {
        QCOMPARE(entryTexts(dir1()), before);
    } else {
        const int current = dir1().ListIndex();
        // After opening, the highlight is on the opened directory, and everything below that row
        // must be its subdirectories.
        QCOMPARE(entryTexts(dir1()).mid(current + 1), expectedSubdirectories);
        QCOMPARE(dir1().item(current)->text(), entry);
    }
    QCOMPARE(entryTexts(file1()), expectedFiles);
}

void OpenDialogTest::openHandsOnDirectoryAndFile_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expectedDirectory");
    QTest::addColumn<QString>("expectedFile");
    // The expected directory is relative to the tree and carries its own trailing slash, so an
    // empty text stands for the tree's root.
    QTest::newRow("file selected") << QStringList{"select a.wwp", "Open"} << ""
                                   << "a.wwp";
    QTest::newRow("no file selected") << QStringList{"Open"} << ""
                                      << "";
    QTest::newRow("double click on a file") << QStringList{"double click B.WWP"} << ""
                                            << "B.WWP";
    // The file list still shows the directory last opened.
    QTest::newRow("directory highlighted, not opened")
        << QStringList{"select a.wwp", "highlight nested", "Open"} << "nested/"
        << "a.wwp";
    QTest::newRow("directory without team files") << QStringList{"open Zeta", "Open"} << "Zeta/"
                                                  << "";
    QTest::newRow("opened subdirectory")
        << QStringList{"open nested", "double click n.wwp"} << "nested/"
        << "n.wwp";
}

void OpenDialogTest::openHandsOnDirectoryAndFile() {
    QFETCH(QStringList, steps);
    QFETCH(QString, expectedDirectory);
    QFETCH(QString, expectedFile);
    QVERIFY(showChooser());
    for (const QString& step : steps) {
        // Takes the last word: "double click B.WWP" gives "B.WWP". A file or folder name with a
        // space in it would therefore not work in a step.
        const QString name = step.section(u' ', -1);
        // The steps are told apart by case: "Open" presses the button, while "open " followed by a
        // name double-clicks a directory.
        if (step == u"Open") {
            QTest::mouseClick(&button("Command1"), Qt::LeftButton);
        } else if (step.startsWith(u"select ")) {
            QVERIFY(clickEntry(file1(), name));
        } else if (step.startsWith(u"double click ")) {
            QVERIFY(doubleClickEntry(file1(), name));
        } else if (step.startsWith(u"highlight ")) {
            QVERIFY(clickEntry(dir1(), name));
        } else if (step.startsWith(u"open ")) {
            QVERIFY(doubleClickEntry(dir1(), name));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    QCOMPARE(openCalls_.size(), 1);
    // The directory is handed on with a separator at its end, so a receiver can append the file
    // name directly. With "open nested" the text ends in "/nested/".
    QCOMPARE(openCalls_[0].daDir, treeRoot_ + u'/' + expectedDirectory);
    QCOMPARE(openCalls_[0].daFile, expectedFile);
    // By the time the callback runs the chooser must already be hidden.
    QVERIFY(!openCalls_[0].chooserStillShown);
    // The deletion may wait for the event loop, so it is polled for instead of being checked at
    // once.
    QTRY_VERIFY(chooser_.isNull());
}

void OpenDialogTest::openOnARootDoublesTheSeparator() {
    QVERIFY(showChooser());
    QVERIFY(doubleClickEntry(dir1(), QStringLiteral("/")));
    QTest::mouseClick(&button("Command1"), Qt::LeftButton);
    QCOMPARE(openCalls_.size(), 1);
    // A separator is added to whatever the directory list gives, and a root's text already ends in
    // one: "/" becomes "//".
    QCOMPARE(openCalls_[0].daDir, QStringLiteral("//"));
    QCOMPARE(openCalls_[0].daFile, QString());
}

void OpenDialogTest::cancelAndCloseBoxCloseWithoutOpening_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void OpenDialogTest::cancelAndCloseBoxCloseWithoutOpening() {
    QFETCH(bool, byCloseBox);
    QVERIFY(showChooser());
    // With a file selected, a close that wrongly counted as "Open" would have a file to pass on.
    QVERIFY(clickEntry(file1(), QStringLiteral("a.wwp")));
    if (byCloseBox) {
        // What the window system sends when its close box is pressed.
        QCloseEvent close;
        // Sent to the window handle, not to the dialog itself, so that it takes the path of a real
        // close request. sendEvent() delivers it before returning and does not take ownership, so
        // the event can live on the stack.
        QCoreApplication::sendEvent(chooser_->windowHandle(), &close);
    } else {
        QTest::mouseClick(&button("Command2"), Qt::LeftButton);
    }
    // Straight after the close the chooser may be merely hidden; the next line waits until it has
    // been deleted.
    QVERIFY(chooser_.isNull() || !chooser_->isVisible());
    QTRY_VERIFY(chooser_.isNull());
    QVERIFY(openCalls_.isEmpty());
}

void OpenDialogTest::enterAndEscapePressNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const char* control : {"File1", "Dir1", "Command1", "Command2", "Drive1"}) {
        // Qt has separate codes for the main key, Return, and the one on the keypad, Enter. Three
        // keys in five controls make 15 rows, named like "Escape in File1".
        for (const auto& [keyName, key] :
             {std::pair{"Escape", Qt::Key_Escape}, std::pair{"Return", Qt::Key_Return},
              std::pair{"Enter", Qt::Key_Enter}}) {
            QTest::addRow("%s in %s", keyName, control) << control << int(key);
        }
    }
}

void OpenDialogTest::enterAndEscapePressNothing() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QVERIFY(showChooser());
    chooser_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chooser_));
    // A file is selected, so a key bound to "Open" would have something to hand on.
    QVERIFY(clickEntry(file1(), QStringLiteral("a.wwp")));
    auto* target = chooser_->findChild<QWidget*>(control);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, static_cast<Qt::Key>(key));
    // Lets the event loop run for a moment, so that a close or deletion that was only queued would
    // have happened before the checks.
    QTest::qWait(20);

    QVERIFY(!chooser_.isNull());
    QVERIFY(chooser_->isVisible());
    QVERIFY(openCalls_.isEmpty());
    // In Dir1, Return does open the highlighted entry, but that is the directory already open, so
    // the file selection and the highlight stay put.
    QCOMPARE(file1().FileName(), QStringLiteral("a.wwp"));
    QCOMPARE(highlightedDirectory(), treeRoot_);
}

void OpenDialogTest::everyShowingStartsAfresh() {
    QVERIFY(showChooser());
    // Leaves the first chooser in another directory with a file selected, so anything carried over
    // to the second one would be noticed.
    QVERIFY(doubleClickEntry(dir1(), QStringLiteral("nested")));
    QVERIFY(clickEntry(file1(), QStringLiteral("n.wwp")));
    QTest::mouseClick(&button("Command2"), Qt::LeftButton);
    QTRY_VERIFY(chooser_.isNull());
    // Moving the lists never moves the process.
    QCOMPARE(QDir::currentPath(), treeRoot_);

    QVERIFY(showChooser());
    QCOMPARE(highlightedDirectory(), treeRoot_);
    QCOMPARE(entryTexts(file1()), QStringList({"a.wwp", "B.WWP"}));
    QCOMPARE(file1().FileName(), QString());
    QCOMPARE(drive1().Drive(), treeDriveText());
    // Asks the dialog for its own focus child, which unlike QApplication::focusWidget() does not
    // need the window to be active.
    QCOMPARE(chooser_->focusWidget(), &file1());
}

void OpenDialogTest::otherButtonsDoubleClickingAFileOpenNothing() {
    QVERIFY(showChooser());
    // Both buttons are tried on the same chooser, which must still be open for the second and
    // after it.
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QVERIFY(doubleClickEntry(file1(), QStringLiteral("a.wwp"), other));
    }
    QVERIFY(openCalls_.isEmpty());
    QVERIFY(chooser_ && chooser_->isVisible());
}

void OpenDialogTest::startsAtHomeWhenTheCurrentDirectoryWasRemoved() {
    const QString doomed = fromPath(tree_->path("doomed"));
    QVERIFY(QDir().mkdir(doomed));
    // The process has to enter the folder before it is removed; after that its current directory
    // no longer exists.
    QVERIFY(QDir::setCurrent(doomed));
    QVERIFY(QDir(doomed).removeRecursively());
    QVERIFY(showChooser());
    // Canonical paths are compared because the home directory may be reached through a symbolic
    // link.
    QCOMPARE(QFileInfo(highlightedDirectory()).canonicalFilePath(),
             QFileInfo(QDir::homePath()).canonicalFilePath());
    QVERIFY(file1().Path().size() > 0);
}

void OpenDialogTest::movingToADriveGoesToItsCurrentDirectoryOrRoot() {
    // Replaces the current directory set by init(), and must do so before the chooser is built.
    const CurrentDirectory inNested(tree_->path("nested"));
    ModalBoxAnswerer answerer;
    QVERIFY(showChooser());
    QCOMPARE(drive1().Drive(), treeDriveText());
    QCOMPARE(highlightedDirectory(), treeRoot_ + QStringLiteral("/nested"));

    // The current directory lies on the deeper drive, so "/" opens at its root.
    chooseDrive(QStringLiteral("/"));
    QCOMPARE(highlightedDirectory(), QStringLiteral("/"));
    QCOMPARE(file1().Path(), QStringLiteral("/"));

    chooseDrive(treeDriveText());
    // The tree's drive opens at the current directory inside it, "nested", and not at the drive's
    // own root.
    QCOMPARE(highlightedDirectory(), treeRoot_ + QStringLiteral("/nested"));
    QCOMPARE(entryTexts(file1()), QStringList{"n.wwp"});
    // Neither move may have raised a message box.
    QVERIFY(answerer.boxes().isEmpty());
}

void OpenDialogTest::unreadableDriveIsReportedAndChangesNothingElse() {
    // Set up before the bad drive is chosen, because a modal message box would hold up the test
    // until something answered it.
    ModalBoxAnswerer answerer;
    QVERIFY(showChooser());
    // These three steps move the opened directory, the selected file and the highlight away from
    // their starting values, so that a reset of any of them would be caught.
    QVERIFY(doubleClickEntry(dir1(), QStringLiteral("nested")));
    QVERIFY(clickEntry(file1(), QStringLiteral("n.wwp")));
    QVERIFY(clickEntry(dir1(), QStringLiteral("inner")));
    const QStringList directoriesBefore = entryTexts(dir1());
    const int highlightBefore = dir1().ListIndex();

    chooseDrive(QStringLiteral("<gone> [NO DISK]"));

    QCOMPARE(answerer.boxes().size(), 1);
    const SeenBox& box = answerer.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("No disk was found in Drive <gone> [NO DISK]"));
    // As rich text, "<gone>" would be taken for a tag and vanish from the message.
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);

    QVERIFY(chooser_->isVisible());
    // The drive box keeps the failed choice although both lists still show the old directory; the
    // two stay out of step until a readable drive is chosen.
    QCOMPARE(drive1().Drive(), QStringLiteral("<gone> [NO DISK]"));
    QCOMPARE(entryTexts(dir1()), directoriesBefore);
    QCOMPARE(dir1().ListIndex(), highlightBefore);
    QCOMPARE(entryTexts(file1()), QStringList{"n.wwp"});
    QCOMPARE(file1().FileName(), QStringLiteral("n.wwp"));
    QVERIFY(openCalls_.isEmpty());

    // A readable drive brings the lists back in step.
    chooseDrive(treeDriveText());
    QCOMPARE(answerer.boxes().size(), 1);
    // The lists go to the process's current directory, the tree's root, and not back to "nested",
    // where they stood before the failure.
    QCOMPARE(highlightedDirectory(), treeRoot_);
    QCOMPARE(entryTexts(file1()), QStringList({"a.wwp", "B.WWP"}));
}

void OpenDialogTest::keepsTheProgramRunningAfterTheMainWindowCloses() {
    // Qt ends the event loop when the last window that counts towards quitting closes. Tool
    // windows do not count by default, so the chooser has to be made to count for the loop to
    // outlive this window.
    QWidget mainWindowStandIn;
    mainWindowStandIn.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindowStandIn));
    QVERIFY(showChooser());

    bool loopRanOnWithTheChooser = false;
    QTimer closeMainWindow;
    closeMainWindow.setSingleShot(true);
    connect(&closeMainWindow, &QTimer::timeout, &mainWindowStandIn, &QWidget::close);
    QTimer closeChooser;
    closeChooser.setSingleShot(true);
    connect(&closeChooser, &QTimer::timeout, this, [&] {
        // Read before closing the chooser. Had the loop ended with the main window, this would
        // never run and the flag would stay false.
        loopRanOnWithTheChooser = chooser_ && chooser_->isVisible();
        if (chooser_) {
            chooser_->close();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends the loop if closing the chooser does not, so that a failure cannot hang the test run.
    connect(&watchdog, &QTimer::timeout, qApp, &QCoreApplication::quit);

    // The timers fire only once exec() runs: the main window closes at once, the chooser about 100
    // ms later, and the watchdog would follow at 5 seconds.
    closeMainWindow.start(0);
    closeChooser.start(100);
    watchdog.start(5000);
    QApplication::exec();

    QVERIFY(loopRanOnWithTheChooser);
    // The loop ended with the last window, not by the watchdog.
    QVERIFY(watchdog.isActive());
}

} // namespace tombwright::testing

// Supplies main() with the QApplication that the windows, focus checks and event loop above depend
// on.
QTEST_MAIN(tombwright::testing::OpenDialogTest)
#include "open_dialog_test.moc"
