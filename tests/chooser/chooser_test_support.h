#pragma once

#include "drive_source.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class QListWidget;

namespace tombwright::windows::testing {

// A scratch folder of team files and others:
//   a.wwp  B.WWP  c.txt  x.wwpx  folder.wwp/  .hidden/team.wwp  nested/n.wwp  nested/inner/
//   Zeta/
class TeamTree {
public:
    TeamTree();

    bool isValid() const { return dir.isValid(); }
    // Paths in Qt's notation, without a trailing separator.
    QString root() const { return dir.path(); }
    QString path(const QString& relative) const { return dir.filePath(relative); }

private:
    QTemporaryDir dir;
};

// Makes `directory` the process's current directory for as long as it lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    QString previous;
};

class FakeDriveSource final : public DriveSource {
public:
    explicit FakeDriveSource(QList<DriveEntry> entries) : entries(std::move(entries)) {}
    QList<DriveEntry> drives() const override { return entries; }

private:
    QList<DriveEntry> entries;
};

struct AnsweredBox {
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// Answers every modal message box with OK while it lives, noting what each one showed. Kept on
// the test's stack, so its timer cannot outlive the test.
class ModalBoxAnswerer {
public:
    ModalBoxAnswerer();
    const QList<AnsweredBox>& boxes() const { return answered; }

private:
    void answerOpenBox();

    QTimer poll;
    QList<AnsweredBox> answered;
};

// The texts of a list's entries, top to bottom.
QStringList entryTexts(const QListWidget& list);

// Mouse actions on the one entry with the given text; false, with a warning, when there is none.
[[nodiscard]] bool clickEntry(QListWidget& list, const QString& text);
[[nodiscard]] bool doubleClickEntry(QListWidget& list, const QString& text);

} // namespace tombwright::windows::testing
