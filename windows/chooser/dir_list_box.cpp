/*
 * Shows a directory as a staircase of its ancestors with its subfolders one step below, and lets
 * the user move through the tree by double click or Enter. Both go through openEntry to setPath,
 * which checks the directory, rebuilds the list and emits Change if the directory differs. Each
 * item carries its full path and its depth as data: the delegate turns the depth into an indent,
 * and opening an entry reads the path back. Paths are held in Qt's notation and turned into native
 * separators on the way out.
 */
#include "dir_list_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tombwright::windows {

namespace {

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
        // Only the left edge moves, so the right edge stays and a deep entry has less width to
        // draw in.
        indented.rect.setLeft(indented.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    // Adds the same indent that paint() takes away, so a shifted entry still has room for its
    // text: depth 3 asks for 24 pixels more.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index) {
        return index.data(depthRole).toInt() * indentStep;
    }
};

// The directory and its ancestors, root first, all in Qt's notation.
QStringList chainDownTo(const QString& directory) {
    QStringList chain{directory};
    QString walker = directory;
    // For "/srv/games" this prepends "/srv" and then "/", where it stops.
    while (!QDir(walker).isRoot()) {
        const QString parent = QFileInfo(walker).path();
        // Ends the walk when a path is its own parent but does not count as a root; without this
        // the loop would never finish.
        if (parent == walker) {
            break;
        }
        chain.prepend(parent);
        walker = parent;
    }
    return chain;
}

// A root has no file name, so its whole path is shown instead of an empty entry.
QString entryText(const QString& directory) {
    return QDir(directory).isRoot() ? QDir::toNativeSeparators(directory)
                                    : QFileInfo(directory).fileName();
}

} // namespace

DirectoryUnreadable::DirectoryUnreadable(const QString& path)
    : std::runtime_error("cannot list the directory " + QFile::encodeName(path).toStdString()) {}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new IndentDelegate(this));
}

void DirListBox::setPath(const QString& directory) {
    // QDir takes an empty path for the current directory, which would be listed without an error.
    if (directory.isEmpty()) {
        throw DirectoryUnreadable(directory);
    }
    const QString target = QDir::cleanPath(QDir(directory).absolutePath());
    const QDir dir(target);
    // All checks come before clear(), so a failed call leaves the list and `path` as they were.
    if (!dir.exists() || !dir.isReadable()) {
        throw DirectoryUnreadable(directory);
    }
    // Hidden folders too: a game run through a compatibility layer keeps its files in one.
    const QStringList subdirectories = dir.entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);

    const QStyle* look = style();
    const QIcon openFolder = look->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = look->standardIcon(QStyle::SP_DirClosedIcon);
    const auto addEntry = [this](const QString& entryPath, int entryDepth, const QIcon& icon) {
        // Giving the list as parent appends the item and makes the list its owner, so the order of
        // the calls is the order of the rows.
        auto* item = new QListWidgetItem(icon, entryText(entryPath), this);
        item->setData(pathRole, entryPath);
        item->setData(depthRole, entryDepth);
    };

    clear();
    const QStringList chain = chainDownTo(target);
    for (int i = 0; i < chain.size(); ++i) {
        addEntry(chain[i], i, openFolder);
    }
    // The directory itself is the last of the chain. For "/srv/games" the chain fills rows 0 to 2,
    // the current row is 2, and the subfolders follow at depth 3.
    const int current = static_cast<int>(chain.size()) - 1;
    for (const QString& name : subdirectories) {
        addEntry(dir.filePath(name), current + 1, closedFolder);
    }
    setCurrentRow(current);
    scrollToItem(item(current));

    // Compared before `path` is overwritten. Setting the same directory again still rereads its
    // subfolders, but emits nothing.
    const bool moved = target != path;
    // Set before the signal, so that a slot calling Path() gets the new directory.
    path = target;
    if (moved) {
        emit Change();
    }
}

QString DirListBox::Path() const {
    return QDir::toNativeSeparators(path);
}

QString DirListBox::List(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? QDir::toNativeSeparators(entry->data(pathRole).toString()) : QString();
}

// Counts from 0 at the root; -1 means there is no such row.
int DirListBox::depth(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(depthRole).toInt() : -1;
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    // Other buttons, and clicks beside the entries, are left to the base class.
    if (event->button() == Qt::LeftButton && entry) {
        openEntry(row(entry));
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no current row the index is -1, for which openEntry finds no item and does nothing.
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
        // setPath() deletes every item, `entry` among them, so it gets a copy of the path and
        // `entry` must not be used afterwards.
        setPath(entry->data(pathRole).toString());
    } catch (const DirectoryUnreadable&) {
        // A folder that went away or is locked: the list stays where it was.
        QApplication::beep();
    }
}

} // namespace tombwright::windows
