/*
 * Turns the text of the kernel's mount table into drive list entries. parseMountInfo splits and
 * decodes the lines, userVolumes drops covered mounts and those without user files, and
 * drivesOfVolumes adds the labels, each step taking the result of the one before. Labels are
 * looked up by a mount's source, so the label map must use that same text as its key.
 */
#include "mount_table.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cctype>

namespace tombwright::windows {

namespace {

// File systems that live on a disk, a card or a share.
const QSet<QString>& storageTypes() {
    static const QSet<QString> types{
        QStringLiteral("ext2"),    QStringLiteral("ext3"),    QStringLiteral("ext4"),
        QStringLiteral("xfs"),     QStringLiteral("btrfs"),   QStringLiteral("f2fs"),
        QStringLiteral("zfs"),     QStringLiteral("jfs"),     QStringLiteral("reiserfs"),
        QStringLiteral("vfat"),    QStringLiteral("msdos"),   QStringLiteral("exfat"),
        QStringLiteral("ntfs"),    QStringLiteral("ntfs3"),   QStringLiteral("fuseblk"),
        QStringLiteral("hfsplus"), QStringLiteral("iso9660"), QStringLiteral("udf"),
        QStringLiteral("nfs"),     QStringLiteral("nfs4"),    QStringLiteral("cifs"),
        QStringLiteral("smb3"),    QStringLiteral("9p"),      QStringLiteral("virtiofs"),
    };
    return types;
}

// Trees the system keeps for itself, even where a disk is mounted inside them (the boot
// partition, container bind mounts of single files under /etc); removable media that the
// desktop mounts under /run/media stay.
bool isSystemTree(const QString& mountPoint) {
    static const QStringList trees{
        QStringLiteral("/proc"), QStringLiteral("/sys"),     QStringLiteral("/dev"),
        QStringLiteral("/run"),  QStringLiteral("/boot"),    QStringLiteral("/efi"),
        QStringLiteral("/snap"), QStringLiteral("/var/lib"), QStringLiteral("/etc"),
    };
    const auto under = [&mountPoint](const QString& tree) {
        return mountPoint == tree || mountPoint.startsWith(tree + u'/');
    };
    // /run/media lies inside /run, so it is tested before the list; otherwise a stick mounted at
    // /run/media/x/disk would be dropped.
    if (under(QStringLiteral("/run/media"))) {
        return false;
    }
    return std::any_of(trees.begin(), trees.end(), under);
}

bool holdsUserFiles(const MountEntry& mount) {
    // Tested before the type, so a root on a file system that storageTypes does not name, such as
    // overlay, still counts.
    if (mount.mountPoint == u"/") {
        return true;
    }
    // A /tmp in memory is still where downloads and unpacked archives land.
    if (mount.fileSystemType == u"tmpfs") {
        return mount.mountPoint == u"/tmp";
    }
    return storageTypes().contains(mount.fileSystemType) && !isSystemTree(mount.mountPoint);
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in a path as \ and three octal digits.
QByteArray decodeMountField(const QByteArray& field) {
    QByteArray decoded;
    decoded.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape cut off by the end of the field is copied as it stands. "\040" gives (0 << 6)
        // | (4 << 3) | 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            decoded += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                         (field[i + 3] - '0'));
            // Skips the digits, and the loop skips the backslash, so a decoded backslash is never
            // taken for the start of another escape.
            i += 3;
            continue;
        }
        decoded += field[i];
    }
    return decoded;
}

} // namespace

QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // id parent major:minor root mount-point options [optional fields...] - type source ...
        QList<QByteArray> fields = line.split(' ');
        fields.removeAll(QByteArray());
        // The optional fields vary in number, so the type is found from the "-" that ends them.
        // Searching from index 6 passes over the fixed fields, and a hit also proves that
        // fields[4] exists.
        const qsizetype separator = fields.indexOf("-", 6);
        if (separator < 0 || separator + 1 >= fields.size()) {
            continue;
        }
        MountEntry mount;
        mount.mountPoint = QFile::decodeName(decodeMountField(fields[4]));
        mount.fileSystemType = QString::fromLatin1(fields[separator + 1]);
        if (separator + 2 < fields.size()) {
            mount.source = QFile::decodeName(decodeMountField(fields[separator + 2]));
        }
        mounts.push_back(mount);
    }
    return mounts;
}

QList<MountEntry> userVolumes(const QList<MountEntry>& mounts) {
    QMap<QString, MountEntry> byMountPoint;
    for (const MountEntry& mount : mounts) {
        // insert replaces the value of a key already there, so of two mounts on "/mnt" the later
        // line stays. The filter must come after this: a mount it rejects still hides the disk
        // beneath it.
        byMountPoint.insert(mount.mountPoint, mount);
    }
    QList<MountEntry> volumes;
    // QMap iterates in key order, which gives the sorting by mount point.
    for (const MountEntry& mount : std::as_const(byMountPoint)) {
        if (holdsUserFiles(mount)) {
            volumes.push_back(mount);
        }
    }
    return volumes;
}

QString decodeDeviceLabel(const QByteArray& name) {
    QByteArray decoded;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The casts matter because isxdigit is undefined for the negative values a plain char can
        // hold.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            // Bytes are gathered here and read as UTF-8 only at the end, since one letter may take
            // several escapes: "\xc3\xa9" becomes two bytes, then one "é".
            decoded += static_cast<char>(name.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
            continue;
        }
        decoded += name[i];
    }
    return QString::fromUtf8(decoded);
}

QList<DriveEntry> drivesOfVolumes(const QList<MountEntry>& volumes,
                                  const QHash<QString, QString>& labels) {
    QList<DriveEntry> drives;
    for (const MountEntry& volume : volumes) {
        QString text = volume.mountPoint;
        const QString label = labels.value(volume.source);
        // A source missing from the map yields an empty label, and the mount point stands alone.
        // With the label "DATA", "/mnt" reads "/mnt [DATA]".
        if (!label.isEmpty()) {
            text += QStringLiteral(" [") + label + u']';
        }
        drives.push_back({text, volume.mountPoint});
    }
    return drives;
}

} // namespace tombwright::windows
