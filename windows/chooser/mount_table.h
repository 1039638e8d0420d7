#pragma once

#include "drive_source.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Turning the kernel's table of mounts into the volumes a user keeps files on.
namespace tombwright::windows {

struct MountEntry {
    QString mountPoint;
    QString fileSystemType;
    QString source;

    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

// Reads the lines of /proc/self/mountinfo; lines it cannot make sense of are passed over.
QList<MountEntry> parseMountInfo(const QByteArray& text);

// Keeps the mounts that hold a user's files, one per mount point (the last, which is the one on
// top), sorted by mount point. The root is always kept, so every path lies on some drive.
QList<MountEntry> userVolumes(const QList<MountEntry>& mounts);

// A name from /dev/disk/by-label, where udev writes a space as "\x20".
QString decodeDeviceLabel(const QByteArray& name);

// The drive list's entries for `volumes`; `labels` maps a device path to its volume label.
QList<DriveEntry> drivesOfVolumes(const QList<MountEntry>& volumes,
                                  const QHash<QString, QString>& labels);

} // namespace tombwright::windows
