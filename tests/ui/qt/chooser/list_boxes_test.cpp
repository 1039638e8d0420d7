// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scratch_folder.h"
#include "tests/ui/qt/chooser/chooser_test_support.h"
#include "tests/ui/shared/support/team_tree.h"
#include "ui/qt/chooser/dir_list_box.h"
#include "ui/qt/chooser/file_list_box.h"
#include "ui/qt/runtime/qt_text.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace tombwright::testing {

using namespace tombwright::ui::qt;
using namespace tombwright::ui::shared;

// Checks the directory and file list boxes on their own, without the dialog around them. Qt Test
// runs init() and cleanup() around each test function and each data row, so a test may delete
// folders from the tree without affecting the next. Most tests write a path and then compare the
// entries, the highlight and the Change signals with what the tree holds.
class ListBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathWriteRaisesChangeBeforeItReturns();
    void writingTheSamePathRaisesNoChange();
    void unlistablePathFailsAndLeavesTheList_data();
    void unlistablePathFailsAndLeavesTheList();
    void rootEntryEndsInTheSeparator();
    void openingAVanishedFolderLeavesTheList();

    void listsTheFilesItsPatternMatches_data();
    void listsTheFilesItsPatternMatches();
    void filesAreSortedWithoutRegardToCase();
    void fileNameIsTheSelectionNotTheCursor();

private:
    std::unique_ptr<ScratchFolder> tree_;
    QString treeRoot_;
};

void ListBoxesTest::init() {
    tree_ = std::make_unique<ScratchFolder>(teamTree);
    treeRoot_ = fromPath(tree_->path());
}

void ListBoxesTest::cleanup() {
    tree_.reset();
}

void ListBoxesTest::pathWriteRaisesChangeBeforeItReturns() {
    DirListBox list;
    QStringList seenInChange;
    // The handler reads the list while the signal is being raised, so it records whether the new
    // path is already highlighted at that moment.
    connect(&list, &DirListBox::Change, this,
            [&] { seenInChange.push_back(list.List(list.ListIndex())); });

    list.setPath(treeRoot_);
    // No event loop runs between the write and this check, so a Change that was queued for later
    // would be missed and fail the test.
    QCOMPARE(seenInChange, QStringList{treeRoot_});
    list.setPath(treeRoot_ + QStringLiteral("/nested/inner"));
    QCOMPARE(seenInChange, QStringList({treeRoot_, treeRoot_ + QStringLiteral("/nested/inner")}));
}

void ListBoxesTest::writingTheSamePathRaisesNoChange() {
    DirListBox list;
    list.setPath(treeRoot_);
    QSignalSpy changes(&list, &DirListBox::Change);
    // Spelled differently but the same folder: "/nested/.." leads back to the tree's root, so
    // comparing the raw texts would wrongly see a new path.
    list.setPath(treeRoot_ + QStringLiteral("/nested/.."));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(list.List(list.ListIndex()), treeRoot_);
}

void ListBoxesTest::unlistablePathFailsAndLeavesTheList_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << "no-disk";
    QTest::newRow("a file") << "c.txt";
    QTest::newRow("inside a missing folder") << "no-disk/deeper";
}

void ListBoxesTest::unlistablePathFailsAndLeavesTheList() {
    QFETCH(QString, relative);
    DirListBox list;
    list.setPath(treeRoot_ + QStringLiteral("/nested"));
    // Moves the highlight off the opened directory, so that a failed write which rebuilt the list
    // or reset its highlight would show.
    QVERIFY(clickEntry(list, QStringLiteral("inner")));
    const QStringList before = entryTexts(list);
    const int highlighted = list.ListIndex();
    // Watches from here on, after the setup's own path write has raised its Change.
    QSignalSpy changes(&list, &DirListBox::Change);

    QVERIFY_THROWS_EXCEPTION(DirectoryUnreadable, list.setPath(treeRoot_ + u'/' + relative));

    QCOMPARE(changes.size(), 0);
    QCOMPARE(entryTexts(list), before);
    QCOMPARE(list.ListIndex(), highlighted);
    QCOMPARE(list.Path(), treeRoot_ + QStringLiteral("/nested"));
}

void ListBoxesTest::rootEntryEndsInTheSeparator() {
    DirListBox list;
    list.setPath(QDir::rootPath());
    QCOMPARE(list.ListIndex(), 0);
    QCOMPARE(list.List(0), QDir::toNativeSeparators(QDir::rootPath()));
    QVERIFY(list.List(0).endsWith(QDir::separator()));
    QCOMPARE(list.depth(0), 0);
    // Makes sure the loop below has at least one row to check.
    QVERIFY(list.count() > 1);
    for (int row = 1; row < list.count(); ++row) {
        QVERIFY(!list.List(row).endsWith(QDir::separator()));
        QCOMPARE(list.depth(row), 1);
    }
}

void ListBoxesTest::openingAVanishedFolderLeavesTheList() {
    DirListBox list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setPath(treeRoot_);
    QSignalSpy changes(&list, &DirListBox::Change);
    // The list was read before the removal and still shows "Zeta", so the double click asks it to
    // open a folder that no longer exists.
    QVERIFY(QDir(fromPath(tree_->path("Zeta"))).removeRecursively());

    QVERIFY(doubleClickEntry(list, QStringLiteral("Zeta")));

    QCOMPARE(changes.size(), 0);
    QCOMPARE(list.Path(), treeRoot_);
}

void ListBoxesTest::listsTheFilesItsPatternMatches_data() {
    QTest::addColumn<QString>("entry"); // as a ScratchFolder takes it: "/" ends a folder
    QTest::addColumn<bool>("listed");
    // The pattern itself is PatternMatch's to hold; two rows show that the list goes by it.
    QTest::newRow("mixed case") << "Team.WwP" << true;
    QTest::newRow("longer extension") << "x.wwpx" << false;
    QTest::newRow("hidden file") << ".old.wwp" << false;
    QTest::newRow("folder named like a team file") << "folder.wwp/" << false;
}

void ListBoxesTest::listsTheFilesItsPatternMatches() {
    QFETCH(QString, entry);
    QFETCH(bool, listed);
    const ScratchFolder dir{entry.toStdString()};
    FileListBox list;
    list.setPattern(QStringLiteral("*.wwp"));
    list.setPath(fromPath(dir.path()));
    // The entry keeps the file's own case: "Team.WwP" matches "*.wwp" and is listed as "Team.WwP".
    QCOMPARE(entryTexts(list), listed ? QStringList{entry} : QStringList{});
}

void ListBoxesTest::filesAreSortedWithoutRegardToCase() {
    const ScratchFolder dir{"b.wwp", "C.WWP", "A.wwp", "a2.wwp"};
    FileListBox list;
    list.setPattern(QStringLiteral("*.wwp"));
    list.setPath(fromPath(dir.path()));
    // Sorting by character code would give "A.wwp", "C.WWP", "a2.wwp", "b.wwp". With case ignored,
    // "A.wwp" still precedes "a2.wwp" because '.' sorts before '2'.
    QCOMPARE(entryTexts(list), QStringList({"A.wwp", "a2.wwp", "b.wwp", "C.WWP"}));
}

void ListBoxesTest::fileNameIsTheSelectionNotTheCursor() {
    FileListBox list;
    list.setPattern(QStringLiteral("*.wwp"));
    list.setPath(treeRoot_);
    // A list that takes the focus puts its cursor on the first entry without selecting it.
    list.selectionModel()->setCurrentIndex(list.model()->index(0, 0),
                                           QItemSelectionModel::NoUpdate);
    QCOMPARE(list.FileName(), QString());

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(clickEntry(list, QStringLiteral("B.WWP")));
    QCOMPARE(list.FileName(), QStringLiteral("B.WWP"));

    // Changing the folder must drop the selection, or FileName would go on naming a file of the
    // folder just left.
    list.setPath(treeRoot_ + QStringLiteral("/nested"));
    QCOMPARE(list.FileName(), QString());
}

} // namespace tombwright::testing

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this .cpp and not in a header.
QTEST_MAIN(tombwright::testing::ListBoxesTest)
#include "list_boxes_test.moc"
