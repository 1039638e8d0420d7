#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace tombwright::windows {

// One entry of the drive list: the text the user sees, and the root directory it stands for, in
// Qt's form ("/" separators).
struct DriveEntry {
    QString text;
    QString root;

    friend bool operator==(const DriveEntry&, const DriveEntry&) = default;
};

// Where the drive list gets its drives from; the chooser's tests put one of their own in.
class DriveSource {
public:
    virtual ~DriveSource() = default;
    virtual QList<DriveEntry> drives() const = 0;
};

// The drives of the machine the program runs on.
std::unique_ptr<DriveSource> systemDriveSource();

// The drive that holds `path`: the one whose root is the longest whole-component prefix of it;
// -1 when none does.
int driveIndexOf(const QList<DriveEntry>& drives, const QString& path);

// Where moving to drive `index` goes: the current directory when it lies on that drive, else the
// drive's root. There is one current directory per process, not one per drive.
QString directoryOnDrive(const QList<DriveEntry>& drives, int index,
                         const QString& currentDirectory);

} // namespace tombwright::windows
