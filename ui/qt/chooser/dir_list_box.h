// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared/directory_listing.h"

#include <QListWidget>

namespace tombwright::ui::qt {

// The list of one directory's ancestors from the root down, the directory itself highlighted,
// then its subdirectories, each indented by its depth. A single click only highlights an entry;
// a double click or Enter opens it.
class DirListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DirListBox(QWidget* parent = nullptr);

    // Moves the list to `directory`. When that is another directory than before, Change has run
    // to its end before this returns. Throws DirectoryUnreadable, leaving the list as it was,
    // when the directory cannot be listed.
    void setPath(const QString& directory);
    // The directory the list was last moved to, in the platform's notation.
    QString Path() const;

    // The highlighted entry; right after a move it is the directory just opened.
    int ListIndex() const { return currentRow(); }
    // The full path of an entry in the platform's notation; only a root's ends in the separator.
    QString List(int index) const;

    // How far an entry is indented: the root is 0.
    int depth(int index) const;

signals:
    void Change();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(int index);

    QString path_;
};

} // namespace tombwright::ui::qt
