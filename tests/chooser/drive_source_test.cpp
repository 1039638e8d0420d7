/*
 * Checks the steps that turn the text of a mount table into the drives a user can pick, and the
 * choice of directory when moving to one of them. Most tests feed in made-up lines or lists:
 * parseMountInfo yields mounts, userVolumes filters and sorts them, and drivesOfVolumes adds
 * labels. Qt Test runs a slot once per row of the slot with the same name plus _data. The last
 * test alone asks the real machine, so it checks only what holds on any system.
 */
#include "drive_source.h"
#include "mount_table.h"

#include <QTest>

using namespace tombwright::windows;

// Lets Qt Test store a list of mounts in a data column. The macro has to stand outside any
// namespace and before the type's first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(QList<MountEntry>)

namespace {

// Keeps the mount points in their given order, so a comparison covers both which mounts were
// chosen and how they were sorted.
QStringList mountPoints(const QList<MountEntry>& mounts) {
    QStringList points;
    for (const MountEntry& mount : mounts) {
        points.push_back(mount.mountPoint);
    }
    return points;
}

// One mountinfo line for a mount of `type` from `source` at `point`.
QByteArray mountLine(const QByteArray& point, const QByteArray& type,
                     const QByteArray& source = "/dev/sda1") {
    // The arguments go in unescaped, so a space in `point` would shift the fields after it. Each
    // line carries the same mount ids, so in a table of several lines only their order tells which
    // mount lies on top.
    return "36 25 8:1 / " + point + " rw,relatime shared:1 - " + type + ' ' + source + " rw\n";
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, which brings in the generated
// meta-object code that Qt Test uses to find the slots.
class DriveSourceTest : public QObject {
    Q_OBJECT

private slots:
    void readsMountInfoLines_data();
    void readsMountInfoLines();
    void keepsVolumesThatHoldUserFiles_data();
    void keepsVolumesThatHoldUserFiles();
    void theTopmostOfStackedMountsCounts();
    void driveTextsCarryTheVolumeLabel();
    void decodesUdevLabelNames_data();
    void decodesUdevLabelNames();
    void movingToADrive_data();
    void movingToADrive();
    void thisMachineHasItsRootAmongTheDrives();
};

void DriveSourceTest::readsMountInfoLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<MountEntry>>("expected");
    // The separator directly follows the mount options here. The three expected values are mount
    // point, type and source; the options after the source are dropped.
    QTest::newRow("no optional fields")
        << QByteArray("28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n")
        << QList<MountEntry>{{"/", "ext4", "/dev/vda"}};
    // The number of optional fields varies, so the type cannot be found by counting fields from
    // the start, only from the lone hyphen.
    QTest::newRow("optional fields before the separator")
        << QByteArray("36 25 8:17 / /home rw shared:1 master:2 - btrfs /dev/sdb1 rw\n")
        << QList<MountEntry>{{"/home", "btrfs", "/dev/sdb1"}};
    // The escapes are octal: 040 is 32, a space; 011 is 9, a tab; 134 is 92, a backslash. They
    // must be decoded after the line is split at spaces, or the mount point would break in two.
    QTest::newRow("escaped space, tab and backslash")
        << QByteArray("40 25 8:33 / /media/My\\040Stick\\011x\\134y rw - vfat /dev/sdc1 rw\n")
        << QList<MountEntry>{{"/media/My Stick\tx\\y", "vfat", "/dev/sdc1"}};
    QTest::newRow("UTF-8 mount point")
        << QByteArray("41 25 8:33 / /media/\xc3\xa9t\xc3\xa9 rw - exfat /dev/sdc2 rw\n")
        << QList<MountEntry>{{QStringLiteral("/media/\u00e9t\u00e9"), "exfat", "/dev/sdc2"}};
    // A line without the hyphen yields no entry, even though a type and source seem to be there.
    QTest::newRow("no separator") << QByteArray("22 28 0:21 / /proc rw,relatime proc proc rw\n")
                                  << QList<MountEntry>{};
    QTest::newRow("nothing after the separator")
        << QByteArray("22 28 0:21 / /proc rw,relatime -\n") << QList<MountEntry>{};
    QTest::newRow("blank lines") << QByteArray("\n\n") << QList<MountEntry>{};
}

void DriveSourceTest::readsMountInfoLines() {
    QFETCH(QByteArray, line);
    QFETCH(QList<MountEntry>, expected);
    QCOMPARE(parseMountInfo(line), expected);
}

void DriveSourceTest::keepsVolumesThatHoldUserFiles_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("kept");
    QTest::newRow("ext4 home") << mountLine("/home", "ext4") << true;
    QTest::newRow("btrfs subvolume") << mountLine("/data", "btrfs") << true;
    QTest::newRow("xfs") << mountLine("/srv", "xfs") << true;
    QTest::newRow("USB stick under /run/media")
        << mountLine("/run/media/ann/STICK", "vfat") << true;
    QTest::newRow("NTFS through FUSE") << mountLine("/mnt/windows", "fuseblk") << true;
    QTest::newRow("kernel NTFS") << mountLine("/mnt/c", "ntfs3") << true;
    QTest::newRow("CD") << mountLine("/media/cdrom", "iso9660", "/dev/sr0") << true;
    QTest::newRow("network share") << mountLine("/mnt/share", "nfs4", "server:/export") << true;
    QTest::newRow("tmpfs /tmp") << mountLine("/tmp", "tmpfs", "tmpfs") << true;
    // Same type and source as the row above, yet dropped: for tmpfs the mount point decides.
    QTest::newRow("tmpfs elsewhere") << mountLine("/dev/shm", "tmpfs", "tmpfs") << false;
    QTest::newRow("user runtime dir") << mountLine("/run/user/1000", "tmpfs", "tmpfs") << false;
    QTest::newRow("proc") << mountLine("/proc", "proc", "proc") << false;
    QTest::newRow("sysfs") << mountLine("/sys", "sysfs", "sysfs") << false;
    QTest::newRow("cgroup") << mountLine("/sys/fs/cgroup/cpu", "cgroup", "cgroup") << false;
    QTest::newRow("devpts") << mountLine("/dev/pts", "devpts", "devpts") << false;
    // The type is that of the USB stick above, so the type alone cannot settle this one either.
    QTest::newRow("boot partition") << mountLine("/boot/efi", "vfat") << false;
    QTest::newRow("container layer")
        << mountLine("/var/lib/docker/overlay2/1/merged", "overlay", "overlay") << false;
    QTest::newRow("bind-mounted file in a container") << mountLine("/etc/hosts", "ext4") << false;
    QTest::newRow("snap") << mountLine("/snap/core/1", "squashfs", "/dev/loop0") << false;
    QTest::newRow("desktop portal")
        << mountLine("/run/user/1000/doc", "fuse.portal", "portal") << false;
}

void DriveSourceTest::keepsVolumesThatHoldUserFiles() {
    QFETCH(QByteArray, line);
    QFETCH(bool, kept);
    const QList<MountEntry> mounts = parseMountInfo(line);
    // Checked first because an unparsed line would also leave userVolumes with nothing, and the
    // rows that expect a dropped mount would pass for the wrong reason.
    QCOMPARE(mounts.size(), 1);
    QCOMPARE(userVolumes(mounts).size(), kept ? 1 : 0);
}

void DriveSourceTest::theTopmostOfStackedMountsCounts() {
    // A root in a container is an overlay, yet it is where the files are; the root is always a
    // drive, and the drives come sorted by mount point.
    const QByteArray table = mountLine("/mnt/x", "ext4") + mountLine("/", "overlay", "overlay") +
                             mountLine("/home", "ext4") + mountLine("/mnt/x", "tmpfs", "tmpfs") +
                             mountLine("/mnt/y", "tmpfs", "tmpfs") + mountLine("/mnt/y", "xfs");
    // The later line covers the earlier one at the same point. /mnt/x ends as tmpfs and vanishes,
    // with no falling back to the ext4 beneath it, while /mnt/y ends as xfs and stays.
    QCOMPARE(mountPoints(userVolumes(parseMountInfo(table))),
             QStringList({"/", "/home", "/mnt/y"}));
}

void DriveSourceTest::driveTextsCarryTheVolumeLabel() {
    const QList<MountEntry> volumes{{"/", "ext4", "/dev/sda1"},
                                    {"/media/stick", "vfat", "/dev/sdb1"}};
    // Labels are looked up by source device, not by mount point. /dev/sda1 has none, so its text
    // is the bare root with no brackets.
    const QHash<QString, QString> labels{{"/dev/sdb1", "GAMES"}};
    const QList<DriveEntry> expected{{"/", "/"}, {"/media/stick [GAMES]", "/media/stick"}};
    QCOMPARE(drivesOfVolumes(volumes, labels), expected);
}

void DriveSourceTest::decodesUdevLabelNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << QByteArray("GAMES") << "GAMES";
    QTest::newRow("space") << QByteArray("My\\x20Stick") << "My Stick";
    // An escape takes exactly two hexadecimal digits. The b that follows is one as well, but it
    // must stay a letter of the label.
    QTest::newRow("slash") << QByteArray("a\\x2fb") << "a/b";
    // Each accented letter is two escaped bytes, so the bytes must be joined before they are read
    // as UTF-8.
    QTest::newRow("UTF-8 bytes") << QByteArray("\\xc3\\xa9t\\xc3\\xa9")
                                 << QStringLiteral("\u00e9t\u00e9");
    // An escape with a digit missing is kept as it stands.
    QTest::newRow("cut short") << QByteArray("end\\x2") << "end\\x2";
}

void DriveSourceTest::decodesUdevLabelNames() {
    QFETCH(QByteArray, name);
    QFETCH(QString, label);
    QCOMPARE(decodeDeviceLabel(name), label);
}

void DriveSourceTest::movingToADrive_data() {
    QTest::addColumn<QString>("currentDirectory");
    QTest::addColumn<int>("drive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("current directory on the drive") << "/home/ann/games" << 1 << "/home/ann/games";
    // The path starts with "/", but it belongs to the deeper drive /home, so moving to the root
    // drive leads to its root.
    QTest::newRow("current directory on a deeper drive") << "/home/ann/games" << 0 << "/";
    QTest::newRow("current directory on the shallower drive") << "/srv/x" << 1 << "/home";
    // A match has to end at a path separator: /homework is not inside /home.
    QTest::newRow("a name that only starts like the drive") << "/homework/x" << 1 << "/home";
    QTest::newRow("current directory is the drive's root") << "/home" << 1 << "/home";
    QTest::newRow("current directory on the root drive") << "/srv/x" << 0 << "/srv/x";
    // Index 7 is past the two drives, and the answer is an empty string.
    QTest::newRow("no such drive") << "/srv/x" << 7 << "";
}

void DriveSourceTest::movingToADrive() {
    QFETCH(QString, currentDirectory);
    QFETCH(int, drive);
    QFETCH(QString, expected);
    const QList<DriveEntry> drives{{"/", "/"}, {"/home [HOME]", "/home"}};
    QCOMPARE(directoryOnDrive(drives, drive, currentDirectory), expected);
}

void DriveSourceTest::thisMachineHasItsRootAmongTheDrives() {
    const QList<DriveEntry> drives = systemDriveSource()->drives();
    QVERIFY(!drives.isEmpty());
#ifndef Q_OS_WIN
    for (const DriveEntry& drive : drives) {
        // A drive's text is its root, with the label in brackets after it if there is one.
        QVERIFY2(drive.text.startsWith(drive.root), qPrintable(drive.text));
    }
    // The drives are sorted by mount point, which puts "/" first.
    QCOMPARE(driveIndexOf(drives, QStringLiteral("/")), 0);
    QCOMPARE(drives.first().root, QStringLiteral("/"));
#endif
}

// This main creates no application object, so the tested functions have to work without one.
QTEST_APPLESS_MAIN(DriveSourceTest)
#include "drive_source_test.moc"
