// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/chooser/file_list_box.h"

#include "ui/qt/runtime/qt_text.h"
#include "ui/shared/team_files.h"

#include <QMouseEvent>

namespace tombwright::ui::qt {

// Keeps a single-selection list in step with a directory and a pattern: changing either one
// rebuilds the rows from listMatchingFiles, which drops the selection. Double clicks pass through
// mouseDoubleClickEvent first, so itemDoubleClicked, and with it DblClick, follows only from the
// primary button.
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
    pattern_ = newPattern;
    // Before the first setPath there is no directory to list, so the pattern is only stored until
    // then.
    if (!path_.isEmpty()) {
        setPath(path_);
    }
}

void FileListBox::setPath(const QString& directory) {
    path_ = directory;
    clear();
    for (const shared::NativeText& name :
         shared::listMatchingFiles(toPath(directory), toNativeText(pattern_))) {
        addItem(fromNativeText(name));
    }
}

QString FileListBox::FileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // SingleSelection leaves at most one item here, so the first is the whole selection.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace tombwright::ui::qt
