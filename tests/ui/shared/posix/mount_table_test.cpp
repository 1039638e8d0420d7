// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "ui/shared/posix/mount_table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using namespace tombwright::ui::shared;

using tombwright::testing::PrintTo;

// Follows the way from the kernel's mount table to the list of drives, on data written here, so
// that the machine's own mounts play no part. parseMountInfo turns lines into MountEntry values,
// userVolumes drops the mounts that hold no user files, and drivesOfVolumes turns the rest into
// drives with their labels. decodeDeviceLabel is tested on its own, on the escaped names udev
// gives to labels.
std::vector<std::string> mountPoints(const std::vector<MountEntry>& mounts) {
    std::vector<std::string> points;
    for (const MountEntry& mount : mounts) {
        points.push_back(mount.mountPoint);
    }
    return points;
}

// One mountinfo line for a mount of `type` from `source` at `point`.
std::string mountLine(std::string_view point, std::string_view type,
                      std::string_view source = "/dev/sda1") {
    // The mount point is the fifth field, and shared:1 is an optional field that the parser has to
    // skip to reach the lone dash. The point is written as it stands, so it must not contain a
    // space, which the table would escape.
    return "36 25 8:1 / " + std::string(point) + " rw,relatime shared:1 - " + std::string(type) +
           ' ' + std::string(source) + " rw\n";
}

// An empty expected list means that the line must be passed over without an error.
struct MountInfoCase {
    const char* name;
    std::string line;
    std::vector<MountEntry> expected;
};

class MountInfoLines : public ::testing::TestWithParam<MountInfoCase> {};

TEST_P(MountInfoLines, AreReadIntoMountPointTypeAndSource) {
    EXPECT_EQ(parseMountInfo(GetParam().line), GetParam().expected);
}

// Type and source are the two fields after the dash, wherever the optional fields leave it.
// Escapes are three octal digits: \040 is 32, a space, \011 is 9, a tab, and \134 is 92, a
// backslash. A line without the dash, or with nothing behind it, gives no entry, while a missing
// source only leaves that field empty. Runs of spaces count as one, and the last line needs no
// newline.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountInfoLines,
    ::testing::Values(
        MountInfoCase{"noOptionalFields",
                      "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n",
                      {{"/", "ext4", "/dev/vda"}}},
        MountInfoCase{"optionalFieldsBeforeTheSeparator",
                      "36 25 8:17 / /home rw shared:1 master:2 - btrfs /dev/sdb1 rw\n",
                      {{"/home", "btrfs", "/dev/sdb1"}}},
        MountInfoCase{"escapedSpaceTabAndBackslash",
                      "40 25 8:33 / /media/My\\040Stick\\011x\\134y rw - vfat /dev/sdc1 rw\n",
                      {{"/media/My Stick\tx\\y", "vfat", "/dev/sdc1"}}},
        MountInfoCase{"utf8MountPoint",
                      "41 25 8:33 / /media/\xc3\xa9t\xc3\xa9 rw - exfat /dev/sdc2 rw\n",
                      {{"/media/\xc3\xa9t\xc3\xa9", "exfat", "/dev/sdc2"}}},
        MountInfoCase{"runsOfSpaces",
                      "28  1 254:0 /  /srv rw  -  xfs /dev/vdb rw\n",
                      {{"/srv", "xfs", "/dev/vdb"}}},
        MountInfoCase{"noSource", "28 1 254:0 / /srv rw - xfs\n", {{"/srv", "xfs", ""}}},
        MountInfoCase{"noSeparator", "22 28 0:21 / /proc rw,relatime proc proc rw\n", {}},
        MountInfoCase{"nothingAfterTheSeparator", "22 28 0:21 / /proc rw,relatime -\n", {}},
        MountInfoCase{"blankLines", "\n\n", {}},
        MountInfoCase{"twoLinesWithoutAFinalNewline",
                      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / /home rw - ext4 /dev/sda2 rw",
                      {{"/", "ext4", "/dev/sda1"}, {"/home", "ext4", "/dev/sda2"}}}),
    RowName());

struct VolumeCase {
    const char* name;
    std::string line;
    bool kept;
};

class UserVolumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(UserVolumes, KeepOnlyMountsThatHoldUserFiles) {
    const std::vector<MountEntry> mounts = parseMountInfo(GetParam().line);
    // Fatal, because mounts[0] is read below and a line that was not parsed would leave the list
    // empty.
    ASSERT_EQ(mounts.size(), 1U);
    const std::vector<std::string> kept = mountPoints(userVolumes(mounts));
    // The mount is searched for, not compared with the whole result, because userVolumes adds /
    // when the table lacks it, as it does in these cases.
    const bool isKept = std::find(kept.begin(), kept.end(), mounts[0].mountPoint) != kept.end();
    EXPECT_EQ(isKept, GetParam().kept);
}

// Type and place both decide. A tmpfs is kept at /tmp but dropped at /dev/shm, and a vfat is kept
// below /run/media but dropped at /boot/efi. An ext4 at /etc/hosts goes in spite of its type.
// /devices stays, since it shares only its first letters with /dev and not a whole component.
INSTANTIATE_TEST_SUITE_P(
    Mounts, UserVolumes,
    ::testing::Values(
        VolumeCase{"ext4Home", mountLine("/home", "ext4"), true},
        VolumeCase{"btrfsSubvolume", mountLine("/data", "btrfs"), true},
        VolumeCase{"xfs", mountLine("/srv", "xfs"), true},
        VolumeCase{"usbStickUnderRunMedia", mountLine("/run/media/ann/STICK", "vfat"), true},
        VolumeCase{"ntfsThroughFuse", mountLine("/mnt/windows", "fuseblk"), true},
        VolumeCase{"kernelNtfs", mountLine("/mnt/c", "ntfs3"), true},
        VolumeCase{"cd", mountLine("/media/cdrom", "iso9660", "/dev/sr0"), true},
        VolumeCase{"networkShare", mountLine("/mnt/share", "nfs4", "server:/export"), true},
        VolumeCase{"tmpfsTmp", mountLine("/tmp", "tmpfs", "tmpfs"), true},
        VolumeCase{"tmpfsElsewhere", mountLine("/dev/shm", "tmpfs", "tmpfs"), false},
        VolumeCase{"userRuntimeDir", mountLine("/run/user/1000", "tmpfs", "tmpfs"), false},
        VolumeCase{"proc", mountLine("/proc", "proc", "proc"), false},
        VolumeCase{"sysfs", mountLine("/sys", "sysfs", "sysfs"), false},
        VolumeCase{"cgroup", mountLine("/sys/fs/cgroup/cpu", "cgroup", "cgroup"), false},
        VolumeCase{"devpts", mountLine("/dev/pts", "devpts", "devpts"), false},
        VolumeCase{"bootPartition", mountLine("/boot/efi", "vfat"), false},
        VolumeCase{"containerLayer",
                   mountLine("/var/lib/docker/overlay2/1/merged", "overlay", "overlay"), false},
        VolumeCase{"bindMountedFileInAContainer", mountLine("/etc/hosts", "ext4"), false},
        VolumeCase{"nameThatOnlyStartsLikeASystemTree", mountLine("/devices", "ext4"), true},
        VolumeCase{"snap", mountLine("/snap/core/1", "squashfs", "/dev/loop0"), false},
        VolumeCase{"desktopPortal", mountLine("/run/user/1000/doc", "fuse.portal", "portal"),
                   false}),
    RowName());

TEST(UserVolumes, TheTopmostOfStackedMountsCountsAndTheRootIsAlwaysADrive) {
    // A root in a container is an overlay, yet it is where the files are; the drives come
    // sorted by mount point.
    const std::string table = mountLine("/mnt/x", "ext4") + mountLine("/", "overlay", "overlay") +
                              mountLine("/home", "ext4") + mountLine("/mnt/x", "tmpfs", "tmpfs") +
                              mountLine("/mnt/y", "tmpfs", "tmpfs") + mountLine("/mnt/y", "xfs");
    // A later line lies on top of an earlier one at the same point. /mnt/x ends as tmpfs and is
    // dropped although ext4 lies below it; /mnt/y ends as xfs and is kept. Six lines thus leave
    // three drives.
    EXPECT_EQ(mountPoints(userVolumes(parseMountInfo(table))),
              (std::vector<std::string>{"/", "/home", "/mnt/y"}));
}

TEST(UserVolumes, HoldTheRootFirstWhenTheTableDoesNotListIt) {
    // As in a plain chroot, whose root is no mount point.
    const std::string table = mountLine("/home", "ext4") + mountLine("/proc", "proc", "proc");
    const std::vector<MountEntry> volumes = userVolumes(parseMountInfo(table));
    EXPECT_EQ(mountPoints(volumes), (std::vector<std::string>{"/", "/home"}));
    // The added root must also make a proper drive: with no labels given, both its text and its
    // path are /.
    EXPECT_EQ(drivesOfVolumes(volumes, {}).front(), (DriveEntry{"/", "/"}));
}

TEST(DrivesOfVolumes, CarryTheVolumeLabelWhereThereIsOne) {
    const std::vector<MountEntry> volumes{{"/", "ext4", "/dev/sda1"},
                                          {"/media/stick", "vfat", "/dev/sdb1"},
                                          {"/media/blank", "vfat", "/dev/sdc1"}};
    // Labels are looked up by the source device, not by the mount point. A device without an
    // entry, like /dev/sda1, and one with an empty label, like /dev/sdc1, both show the bare mount
    // point without brackets.
    const std::map<std::string, std::string> labels{{"/dev/sdb1", "GAMES"}, {"/dev/sdc1", ""}};
    const std::vector<DriveEntry> expected{
        {"/", "/"}, {"/media/stick [GAMES]", "/media/stick"}, {"/media/blank", "/media/blank"}};
    EXPECT_EQ(drivesOfVolumes(volumes, labels), expected);
}

struct LabelCase {
    const char* name;
    std::string encoded;
    std::string label;
};

class DeviceLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DeviceLabels, AreDecodedFromUdevNames) {
    EXPECT_EQ(decodeDeviceLabel(GetParam().encoded), GetParam().label);
}

// Each escape is \x and two hex digits of either case: \x20 is 32, a space, and both \x2f and \x2F
// are 47, a slash. An escape stands for one byte, not one character, so \xc3\xa9 together give a
// single accented letter in UTF-8. An escape that is cut short or not hex stays in the label as it
// was written.
INSTANTIATE_TEST_SUITE_P(Names, DeviceLabels,
                         ::testing::Values(LabelCase{"plain", "GAMES", "GAMES"},
                                           LabelCase{"space", "My\\x20Stick", "My Stick"},
                                           LabelCase{"slash", "a\\x2fb", "a/b"},
                                           LabelCase{"upperCaseDigits", "a\\x2Fb", "a/b"},
                                           LabelCase{"utf8Bytes", "\\xc3\\xa9t\\xc3\\xa9",
                                                     "\xc3\xa9t\xc3\xa9"},
                                           LabelCase{"cutShort", "end\\x2", "end\\x2"},
                                           LabelCase{"notHex", "a\\xzzb", "a\\xzzb"}),
                         RowName());

} // namespace
} // namespace tombwright::testing
