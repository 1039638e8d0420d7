// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "ui/shared/drive_source.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using namespace tombwright::ui::shared;

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;

// Tests the two lookups over a list of drives, then the list that the system itself reports.
// directoryOnDrive and driveIndexOf work on lists written here, which drive builds from plain
// text, so their results do not depend on the machine's disks. pathOf goes through u8string so
// that the text is read as UTF-8 on Windows too. The real drives differ between machines, so the
// last test checks only their form and that one of them holds the current directory.
fs::path pathOf(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

DriveEntry drive(std::string_view text, std::string_view root) {
    return {pathOf(text).native(), pathOf(root)};
}

// The drive is an index into nestedDrives and may lie outside it; an empty expected path means
// that there is nowhere to go.
struct DriveMoveCase {
    const char* name;
    std::string currentDirectory;
    int drive;
    std::string expected;
};

// The root drive, and a deeper one mounted on /home.
const std::vector<DriveEntry> nestedDrives{drive("/", "/"), drive("/home [HOME]", "/home")};

class MovingToADrive : public ::testing::TestWithParam<DriveMoveCase> {};

// A directory belongs to the drive with the deepest root above it. /home/ann/games lies below both
// / and /home, so it counts for drive 1 alone, and a move to drive 0 goes to / instead of staying
// there.
TEST_P(MovingToADrive, GoesToTheCurrentDirectoryWhenItLiesThereElseToTheRoot) {
    const DriveMoveCase& row = GetParam();
    EXPECT_EQ(directoryOnDrive(nestedDrives, row.drive, pathOf(row.currentDirectory)),
              pathOf(row.expected));
}

// /homework/x begins with the characters of /home but has another first component, so a move to
// drive 1 goes to /home. The indexes 7 and -1 give an empty path.
INSTANTIATE_TEST_SUITE_P(
    Drives, MovingToADrive,
    ::testing::Values(DriveMoveCase{"currentDirectoryOnTheDrive", "/home/ann/games", 1,
                                    "/home/ann/games"},
                      DriveMoveCase{"currentDirectoryOnADeeperDrive", "/home/ann/games", 0, "/"},
                      DriveMoveCase{"currentDirectoryOnTheShallowerDrive", "/srv/x", 1, "/home"},
                      DriveMoveCase{"aNameThatOnlyStartsLikeTheDrive", "/homework/x", 1, "/home"},
                      DriveMoveCase{"currentDirectoryIsTheDrivesRoot", "/home", 1, "/home"},
                      DriveMoveCase{"currentDirectoryOnTheRootDrive", "/srv/x", 0, "/srv/x"},
                      DriveMoveCase{"noCurrentDirectory", "", 1, "/home"},
                      DriveMoveCase{"indexPastTheEnd", "/srv/x", 7, ""},
                      DriveMoveCase{"negativeIndex", "/srv/x", -1, ""}),
    RowName());

struct DriveOfPathCase {
    const char* name;
    std::string path;
    int expected;
};

class DriveOfAPath : public ::testing::TestWithParam<DriveOfPathCase> {};

// Where several roots hold the path, the longest wins and not the first in the list: /media/d/x
// fits / at index 0 and /media/d at index 1, so the answer is 1. A path that no root holds gives
// -1.
TEST_P(DriveOfAPath, IsTheDriveWithTheLongestWholeComponentRoot) {
#ifdef _WIN32
    const std::vector<DriveEntry> drives{drive("c: [SYSTEM]", "C:\\"), drive("d:", "D:\\"),
                                         drive("c: games", "C:\\Games")};
#else
    // The /Games root tests case: /games/x must not match it and falls back to / at index 0, while
    // on Windows c:\GAMES\worms does match C:\Games.
    const std::vector<DriveEntry> drives{drive("/", "/"), drive("/media/d", "/media/d"),
                                         drive("/games", "/Games")};
#endif
    EXPECT_EQ(driveIndexOf(drives, pathOf(GetParam().path)), GetParam().expected);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    DriveLetters, DriveOfAPath,
    ::testing::Values(DriveOfPathCase{"aRoot", "C:\\", 0},
                      DriveOfPathCase{"underARoot", "D:\\x", 1},
                      DriveOfPathCase{"lowerCaseLetter", "d:\\x", 1},
                      DriveOfPathCase{"forwardSlashes", "D:/x/y", 1},
                      DriveOfPathCase{"deeperRootWins", "C:\\Games\\Worms", 2},
                      DriveOfPathCase{"deeperRootWithoutRegardToCase", "c:\\GAMES\\worms", 2},
                      DriveOfPathCase{"nameThatOnlyStartsLikeADeeperRoot", "C:\\Gamesx", 0},
                      DriveOfPathCase{"noSuchDrive", "E:\\x", -1}),
    RowName());
#else
// A relative path has no root directory, so not even / holds it. The separator at the end of
// /media/d/ must not hide the match with /media/d.
INSTANTIATE_TEST_SUITE_P(MountPoints, DriveOfAPath,
                         ::testing::Values(DriveOfPathCase{"theRoot", "/", 0},
                                           DriveOfPathCase{"underTheRoot", "/srv", 0},
                                           DriveOfPathCase{"aMountPoint", "/media/d", 1},
                                           DriveOfPathCase{"underAMountPoint", "/media/d/x", 1},
                                           DriveOfPathCase{"trailingSeparator", "/media/d/", 1},
                                           DriveOfPathCase{"nameThatOnlyStartsLikeAMountPoint",
                                                           "/media/dx", 0},
                                           DriveOfPathCase{"caseCounts", "/games/x", 0},
                                           DriveOfPathCase{"relativePath", "media/d", -1}),
                         RowName());
#endif

TEST(SystemDriveSource, HoldsTheDriveOfTheCurrentDirectory) {
    const std::vector<DriveEntry> drives = systemDriveSource()->drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_GE(driveIndexOf(drives, fs::current_path()), 0);
#ifdef _WIN32
    // "c:" or "c: [LABEL]" for the root "C:\".
    for (const DriveEntry& entry : drives) {
        ASSERT_GE(entry.text.size(), 2U);
        EXPECT_TRUE(entry.text[0] >= L'a' && entry.text[0] <= L'z');
        EXPECT_EQ(entry.text[1], L':');
        EXPECT_TRUE(entry.text.size() == 2 || entry.text.substr(2, 2) == L" [");
        // The root is worked out from the letter in the text, so the two must agree: c gives C and
        // the root C:\.
        const std::wstring root{static_cast<wchar_t>(entry.text[0] - L'a' + L'A'), L':', L'\\'};
        EXPECT_EQ(entry.root.native(), root);
    }
#else
    EXPECT_EQ(drives.front().root, fs::path("/"));
    for (const DriveEntry& entry : drives) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the root, as "/home [HOME]" does with /home.
        EXPECT_EQ(entry.text.rfind(entry.root.native(), 0), 0U) << entry.text;
    }
#endif
}

} // namespace
} // namespace tombwright::testing
