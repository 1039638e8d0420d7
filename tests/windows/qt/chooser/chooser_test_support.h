// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/shared/drive_source.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QListWidget;

namespace tombwright::windows::testing {

// A scratch folder of team files and others:
//   a.wwp  B.WWP  c.txt  x.wwpx  folder.wwp/  .hidden/team.wwp  nested/n.wwp  nested/inner/
//   Zeta/
class TeamTree {
public:
    TeamTree();

    bool isValid() const { return dir_.isValid(); }
    // Paths in Qt's notation, without a trailing separator.
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
};

// Makes `directory` the process's current directory for as long as it lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    QString previous_;
};

// A drive list entry from Qt's strings.
DriveEntry driveEntry(const QString& text, const QString& root);

// The texts of a list's entries, top to bottom.
QStringList entryTexts(const QListWidget& list);

// Mouse actions on the one entry with the given text; false, with a warning, when there is none.
[[nodiscard]] bool clickEntry(QListWidget& list, const QString& text);
[[nodiscard]] bool doubleClickEntry(QListWidget& list, const QString& text,
                                    Qt::MouseButton button = Qt::LeftButton);

} // namespace tombwright::windows::testing
