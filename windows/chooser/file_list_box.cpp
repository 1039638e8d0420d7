#include "file_list_box.h"

#include <QDir>
#include <QMouseEvent>

namespace tombwright::windows {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileListBox::DblClick);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the primary button's double click is a DblClick; the others still select.
    if (event->button() == Qt::LeftButton) {
        QListWidget::mouseDoubleClickEvent(event);
    } else {
        QListWidget::mousePressEvent(event);
    }
}

void FileListBox::setPattern(const QString& newPattern) {
    pattern = newPattern;
    if (!path.isEmpty()) {
        setPath(path);
    }
}

void FileListBox::setPath(const QString& directory) {
    path = directory;
    clear();
    // Hidden and system files stay out, as a file list leaves them out by default.
    const QDir dir(directory, pattern, QDir::Name | QDir::IgnoreCase, QDir::Files);
    addItems(dir.entryList());
}

QString FileListBox::FileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace tombwright::windows
