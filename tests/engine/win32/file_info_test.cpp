// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_info.h"
#include "tests/engine/no_match_record.h"
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;
using FileInfoMod::FindData;
using FileInfoMod::getFileInfo;

// Keeps the 32 bits and changes just the type, so 0xFFFFFFFF becomes -1 and compares equal to a
// signed field that holds the same pattern.
std::int32_t bitsOf(DWORD value) {
    return static_cast<std::int32_t>(value);
}

// Takes the whole array, the terminating NUL and all that follows it included. The parameter is a
// reference to an array, so the length is deduced and a bare pointer doesn't compile.
template <std::size_t length> std::u16string wholeText(const WCHAR (&text)[length]) {
    return std::u16string(std::begin(text), std::end(text));
}
template <std::size_t length> std::u16string wholeText(const std::array<char16_t, length>& text) {
    return std::u16string(text.begin(), text.end());
}

// Stops at the first NUL. With none in the field, find gives the end and all 260 units form the
// name.
std::u16string nameOf(const std::array<char16_t, 260>& field) {
    return std::u16string(field.data(), std::find(field.begin(), field.end(), u'\0'));
}

// The system's own record for the path, with the same zeroed start as getFileInfo's.
WIN32_FIND_DATAW systemRecord(const fs::path& path) {
    // The zeroed start matters for the comparison of whole name fields: units the system leaves
    // unwritten after the NUL are then zero rather than stack leftovers.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    // An EXPECT, because the fatal ASSERT macros can't be used in a function that returns a value.
    // After a failed search the test goes on with the record as it stands.
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        ::FindClose(search);
    return found;
}

// Checks the record twice: first against values known from the set-up, then field by field against
// a separate search by the test itself. The literals catch a mistake that both searches might
// share.
TEST(GetFileInfoOnWindows, CarriesEveryFieldOfTheSystemsRecordUnchanged) {
    ScratchFolder dir;
    const fs::path file = dir.write("Team.wwp", Bytes(500, 7));
    // Attributes other than the plain ones show that they are copied, not made up. Hidden goes
    // first: Wine keeps it in an extended attribute, which a user other than root may not set
    // once the file is read-only.
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The call replaces the whole attribute set, so hidden has to be named again beside read-only.
    ASSERT_TRUE(
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    // Both records are taken before the attributes go back to normal, or the two flags would be
    // gone. The reset comes before the first check, so a failing check can't leave the file
    // read-only in the scratch folder.
    const FindData record = getFileInfo(file.u16string());
    const WIN32_FIND_DATAW expected = systemRecord(file);
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(record.nFileSizeHigh, 0);
    EXPECT_EQ(record.nFileSizeLow, 500);
    EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
    EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_READONLY, 0);
    EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0);

    EXPECT_EQ(record.dwFileAttributes, bitsOf(expected.dwFileAttributes));
    const std::pair<FileInfoMod::FileTime, ::FILETIME> times[] = {
        {record.ftCreationTime, expected.ftCreationTime},
        {record.ftLastAccessTime, expected.ftLastAccessTime},
        {record.ftLastWriteTime, expected.ftLastWriteTime},
    };
    for (const auto& [ours, theirs] : times) {
        SCOPED_TRACE(&ours - &times[0].first);
        EXPECT_EQ(ours.dwLowDateTime, bitsOf(theirs.dwLowDateTime));
        EXPECT_EQ(ours.dwHighDateTime, bitsOf(theirs.dwHighDateTime));
    }
    // Two records with zeroed times would pass the loop above; a write time other than zero shows
    // that a real one arrived.
    EXPECT_NE(record.ftLastWriteTime, FileInfoMod::FileTime{});
    EXPECT_EQ(record.nFileSizeHigh, bitsOf(expected.nFileSizeHigh));
    EXPECT_EQ(record.nFileSizeLow, bitsOf(expected.nFileSizeLow));
    EXPECT_EQ(record.dwReserved0, bitsOf(expected.dwReserved0));
    EXPECT_EQ(record.dwReserved1, bitsOf(expected.dwReserved1));
    // Compares beyond the NUL as well, which works because both records start out zeroed.
    EXPECT_EQ(wholeText(record.cFileName), wholeText(expected.cFileName));
    EXPECT_EQ(wholeText(record.cAlternateFileName), wholeText(expected.cAlternateFileName));
}

std::u16string withSlashes(std::u16string path) {
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return path;
}

using PathOf = Row<std::u16string (*)(const std::u16string& folder)>;

// The parameter is a function, not a finished path, because the scratch folder's name isn't known
// until the test body has made it.
class PathsOfOneFile : public ::testing::TestWithParam<PathOf> {};

TEST_P(PathsOfOneFile, FindItsEntry) {
    ScratchFolder dir;
    // A second file that none of the paths match. A search that ignored the pattern could return
    // this one, with its 3 bytes.
    dir.write("notes.txt", Bytes(3, 1));
    dir.write("Team.wwp", Bytes(20, 1));
    const FindData record = getFileInfo(GetParam().value(dir.path().u16string()));
    // The name comes from the directory entry, not from the request, so asking for TEAM.WWP still
    // has to give Team.wwp.
    EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
    EXPECT_EQ(record.nFileSizeLow, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PathsOfOneFile,
    ::testing::Values(
        PathOf{"wildcardAfterABackslash", [](const std::u16string& f) { return f + u"\\*.wwp"; }},
        PathOf{"wildcardAfterASlash",
               [](const std::u16string& f) { return withSlashes(f) + u"/*.wwp"; }},
        PathOf{"singleCharacterWildcard",
               [](const std::u16string& f) { return f + u"\\Team.ww?"; }},
        PathOf{"letterCaseIgnored", [](const std::u16string& f) { return f + u"\\TEAM.WWP"; }},
        // As the chooser gives it at a drive's root.
        PathOf{"doubledBackslash", [](const std::u16string& f) { return f + u"\\\\Team.wwp"; }}),
    RowName());

class PathsTheSearchRefuses : public ::testing::TestWithParam<PathOf> {};

TEST_P(PathsTheSearchRefuses, GiveTheErrorRecord) {
    ScratchFolder dir;
    // The file does exist, so the rows that add a backslash or a NUL to its name are refused for
    // the spelling of the path and not for a missing file.
    dir.write("Team.wwp", Bytes(20, 1));
    EXPECT_EQ(getFileInfo(GetParam().value(dir.path().u16string())), noMatchRecord());
}

// The last row holds a real NUL as its final character. A call that reads up to the first NUL
// would see a plain Team.wwp and find it, so the length of the string has to count for this row to
// be refused.
INSTANTIATE_TEST_SUITE_P(
    Windows, PathsTheSearchRefuses,
    ::testing::Values(
        PathOf{"missingFile", [](const std::u16string& f) { return f + u"\\Missing.wwp"; }},
        PathOf{"emptyPath", [](const std::u16string&) { return std::u16string(); }},
        PathOf{"wildcardInAMissingFolder",
               [](const std::u16string& f) { return f + u"\\none\\*.wwp"; }},
        PathOf{"folderWithATrailingBackslash", [](const std::u16string& f) { return f + u"\\"; }},
        PathOf{"fileNamedAsAFolder", [](const std::u16string& f) { return f + u"\\Team.wwp\\"; }},
        PathOf{"cutShortByANul",
               [](const std::u16string& f) { return f + u"\\Team.wwp" + u'\0'; }}),
    RowName());

TEST(GetFileInfoOnWindows, AFileOfFourGibibytesFillsTheHighHalf) {
    ScratchFolder dir;
    const fs::path file = dir.write("Huge.wwp", Bytes(10, 1));
    {
        const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        // Sparse where the file system allows it, so the size costs no disk.
        DWORD unused = 0;
        ::DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
        LARGE_INTEGER size{};
        // 1 << 32 is 4294967296, or 0x1'00000000: high half 1, low half 0. The shift needs the
        // 64-bit type, as a 32-bit one can't be shifted by 32.
        size.QuadPart = LONGLONG{1} << 32;
        // The end of file is set at the current position, hence the seek first. The result is kept
        // so that the handle is closed before ASSERT_TRUE can leave the test.
        const bool grown =
            ::SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
        ::CloseHandle(handle);
        ASSERT_TRUE(grown);
    }
    // Read after the handle is closed, since a directory entry may lag behind the size of a file
    // that is still open for writing.
    const FindData record = getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 1);
    EXPECT_EQ(record.nFileSizeLow, 0);
    EXPECT_EQ(FileInfoMod::fileSize(record), std::uint64_t{1} << 32);
}

} // namespace
} // namespace tombwright::testing
