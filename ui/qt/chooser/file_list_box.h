// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace tombwright::ui::qt {

// The list of the files of one directory whose names match a pattern, sorted, one selectable.
class FileListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString Pattern READ Pattern WRITE setPattern)

public:
    explicit FileListBox(QWidget* parent = nullptr);

    // A wildcard such as "*.wwp", matched without regard to case.
    void setPattern(const QString& pattern);
    QString Pattern() const { return pattern_; }

    // Lists the matching files of `directory`, none selected; an unreadable one lists nothing.
    void setPath(const QString& directory);
    QString Path() const { return path_; }

    // The selected file's name without its directory; empty when none is selected.
    QString FileName() const;

signals:
    // A double click on a file, which the first click has already selected.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString pattern_ = QStringLiteral("*");
    QString path_;
};

} // namespace tombwright::ui::qt
