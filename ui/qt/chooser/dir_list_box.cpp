// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/chooser/dir_list_box.h"

#include "ui/qt/runtime/qt_text.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tombwright::ui::qt {

namespace {

// Turns one directory listing into list lines, each carrying its full path and depth as item data,
// which the accessors and the painting delegate read back. A double click or Enter goes through
// openEntry to setPath, which rebuilds the lines and, last of all, emits Change if the directory
// differs. Paths are kept with forward slashes and given out in the platform's notation.
constexpr int pathRole = Qt::UserRole;
constexpr int depthRole = Qt::UserRole + 1;
constexpr int indentStep = 8;

// Shifts each entry right by its depth, so the ancestors form a staircase down to the directory.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(indented.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Widened by the same indent that paint adds, so the shifted text still fits its line:
        // depth 3 adds 3 * 8 = 24 pixels.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index) {
        return index.data(depthRole).toInt() * indentStep;
    }
};

} // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new IndentDelegate(this));
}

void DirListBox::setPath(const QString& directory) {
    // Listed before anything is cleared, so an exception leaves the lines and path_ untouched.
    const shared::DirectoryListing listing = shared::listDirectory(toPath(directory));

    const QStyle* look = style();
    const QIcon openFolder = look->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = look->standardIcon(QStyle::SP_DirClosedIcon);
    clear();
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const shared::DirectoryEntry& entry = listing.entries[i];
        // With current at 2, rows 0 to 2 get the open folder and the subdirectories from row 3 on
        // the closed one.
        auto* line = new QListWidgetItem(i <= listing.current ? openFolder : closedFolder,
                                         fromNativeText(entry.text), this);
        line->setData(pathRole, QDir::fromNativeSeparators(fromPath(entry.path)));
        line->setData(depthRole, entry.depth);
    }
    const int current = static_cast<int>(listing.current);
    setCurrentRow(current);
    scrollToItem(item(current));

    const QString target = QDir::fromNativeSeparators(fromPath(listing.directory()));
    const bool moved = target != path_;
    // Stored before Change is emitted, so a handler that calls Path() gets the new directory.
    path_ = target;
    if (moved) {
        emit Change();
    }
}

QString DirListBox::Path() const {
    return QDir::toNativeSeparators(path_);
}

QString DirListBox::List(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? QDir::toNativeSeparators(entry->data(pathRole).toString()) : QString();
}

int DirListBox::depth(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(depthRole).toInt() : -1;
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && entry) {
        openEntry(row(entry));
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no current row the index is -1, for which item() gives null and openEntry does
        // nothing.
        openEntry(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::openEntry(int index) {
    const QListWidgetItem* entry = item(index);
    if (!entry) {
        return;
    }
    try {
        // Rebuilding the list deletes this entry, so its path is passed as a separate string and
        // the entry is not used again.
        setPath(entry->data(pathRole).toString());
    } catch (const shared::DirectoryUnreadable&) {
        // A folder that went away or is locked: the list stays where it was.
        QApplication::beep();
    }
}

} // namespace tombwright::ui::qt
