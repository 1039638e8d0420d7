// SPDX-License-Identifier: GPL-3.0-or-later
// <windows.h> names its own record WIN32_FIND_DATA by a macro; the program's record takes the
// name once the macro is gone.
#include "engine/win32/windows_api.h"
#undef WIN32_FIND_DATA
#include "engine/file_info.h"
#include "tests/engine/scratch_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <winioctl.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;
using FileInfoMod::getFileInfo;
using FileInfoMod::WIN32_FIND_DATA;

// Signed view of an unsigned value with the same bits: 0x80000000 turns into the lowest 32-bit
// integer, and values below that stay as they are.
std::int32_t bitsOf(DWORD value) {
    return static_cast<std::int32_t>(value);
}

// Both overloads yield the same string type, so the system's WCHAR array and the record's char16_t
// array can be compared directly, including what lies after the NUL.
template <std::size_t length> std::u16string wholeText(const WCHAR (&text)[length]) {
    return std::u16string(std::begin(text), std::end(text));
}
template <std::size_t length> std::u16string wholeText(const std::array<char16_t, length>& text) {
    return std::u16string(text.begin(), text.end());
}

// Cuts the fixed field at its first NUL for comparison with a literal. A field without one is
// taken whole.
std::u16string nameOf(const std::array<char16_t, 260>& field) {
    return std::u16string(field.data(), std::find(field.begin(), field.end(), u'\0'));
}

// The system's own record for the path, with the same zeroed start as getFileInfo's.
WIN32_FIND_DATAW systemRecord(const fs::path& path) {
    WIN32_FIND_DATAW found{};
    // A wildcard-free path, as used here, gives the one entry of that name, so there is no need to
    // ask for a next one.
    const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    // Reports the failure and carries on, because a function with a return value can't hold an
    // ASSERT. The handle is closed just when there is one to close.
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        ::FindClose(search);
    return found;
}

// The test makes its own search for the same file and expects equal fields, with a few literals on
// top so that the result doesn't rest on that search alone.
TEST(GetFileInfoOnWindows, CarriesEveryFieldOfTheSystemsRecordUnchanged) {
    ScratchDir dir;
    const fs::path file = dir.write("Team.wwp", Bytes(500, 7));
    // Attributes other than the plain ones show that they are copied, not made up.
    ASSERT_TRUE(
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    // The two searches run back to back with no change to the file between them. Resetting the
    // attributes first would change what the second one reports, and resetting them after the
    // checks would leave a read-only file behind if a check threw.
    const WIN32_FIND_DATA record = getFileInfo(file.u16string());
    const WIN32_FIND_DATAW expected = systemRecord(file);
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    // 500 fits in the low 32 bits, so the high half has to be zero.
    EXPECT_EQ(record.nFileSizeHigh, 0);
    EXPECT_EQ(record.nFileSizeLow, 500);
    EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
    EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_READONLY, 0);
    EXPECT_NE(record.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0);

    EXPECT_EQ(record.dwFileAttributes, bitsOf(expected.dwFileAttributes));
    // Pairs each time of the program's own type with the system's. The two are distinct types, so
    // the loop compares them half by half.
    const std::pair<FileInfoMod::FILETIME, ::FILETIME> times[] = {
        {record.ftCreationTime, expected.ftCreationTime},
        {record.ftLastAccessTime, expected.ftLastAccessTime},
        {record.ftLastWriteTime, expected.ftLastWriteTime},
    };
    for (const auto& [ours, theirs] : times) {
        SCOPED_TRACE(&ours - &times[0].first);
        EXPECT_EQ(ours.dwLowDateTime, bitsOf(theirs.dwLowDateTime));
        EXPECT_EQ(ours.dwHighDateTime, bitsOf(theirs.dwHighDateTime));
    }
    // Equality alone would also hold for two empty times; this rules that out for the write time.
    EXPECT_NE(record.ftLastWriteTime, FileInfoMod::FILETIME{});
    EXPECT_EQ(record.nFileSizeHigh, bitsOf(expected.nFileSizeHigh));
    EXPECT_EQ(record.nFileSizeLow, bitsOf(expected.nFileSizeLow));
    EXPECT_EQ(record.dwReserved0, bitsOf(expected.dwReserved0));
    EXPECT_EQ(record.dwReserved1, bitsOf(expected.dwReserved1));
    // Whole fields, so stray characters behind the name would show up too.
    EXPECT_EQ(wholeText(record.cFileName), wholeText(expected.cFileName));
    EXPECT_EQ(wholeText(record.cAlternateFileName), wholeText(expected.cAlternateFileName));
}

TEST(GetFileInfoOnWindows, FindsTheEntryWhicheverSeparatorThePathUses) {
    ScratchDir dir;
    // A decoy of a different size and extension: both the name and the size checked below would
    // give it away.
    dir.write("notes.txt", Bytes(3, 1));
    dir.write("Team.wwp", Bytes(20, 1));
    const std::u16string folder = dir.path().u16string();
    // Only the folder part is converted here; the slash before the pattern is added in the table,
    // which makes that path free of backslashes.
    std::u16string forward = folder;
    std::replace(forward.begin(), forward.end(), u'\\', u'/');
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"wildcard after a backslash", folder + u"\\*.wwp"},
        {"wildcard after a slash", forward + u"/*.wwp"},
        {"single-character wildcard", folder + u"\\Team.ww?"},
        {"letter case ignored", folder + u"\\TEAM.WWP"},
        {"doubled backslash, as the chooser gives at a drive's root", folder + u"\\\\Team.wwp"},
    };
    for (const auto& [name, path] : paths) {
        // The trace adds the row's name to a failure message, and the EXPECT checks let the loop
        // go on to the remaining paths.
        SCOPED_TRACE(name);
        const WIN32_FIND_DATA record = getFileInfo(path);
        EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
        EXPECT_EQ(record.nFileSizeLow, 20);
    }
}

TEST(GetFileInfoOnWindows, PathsTheSearchRefusesGiveTheErrorRecord) {
    ScratchDir dir;
    // Present on purpose: the last two rows spell this file's name with something extra after it,
    // and they still have to be refused.
    dir.write("Team.wwp", Bytes(20, 1));
    const std::u16string folder = dir.path().u16string();
    // Adding u'\0' to a string makes it one unit longer instead of ending it. That row therefore
    // differs from the valid path in length alone, which a call taking a NUL-terminated string
    // can't notice.
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"missing file", folder + u"\\Missing.wwp"},
        {"empty path", u""},
        {"wildcard in a missing folder", folder + u"\\none\\*.wwp"},
        {"folder with a trailing backslash", folder + u"\\"},
        {"file named as a folder", folder + u"\\Team.wwp\\"},
        {"cut short by a NUL", folder + u"\\Team.wwp" + u'\0'},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        // The record is compared as a whole, so a refused search must not leave parts of a result
        // in it.
        EXPECT_EQ(getFileInfo(path), FileInfoMod::errorRecord());
    }
}

TEST(GetFileInfoOnWindows, AFileOfFourGibibytesFillsTheHighHalf) {
    ScratchDir dir;
    const fs::path file = dir.write("Huge.wwp", Bytes(10, 1));
    {
        const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        // Sparse where the file system allows it, so the size costs no disk.
        DWORD unused = 0;
        ::DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
        LARGE_INTEGER size{};
        // The smallest size that needs the high half: 4294967296 bytes split into 1 and 0. One
        // byte less would give 0 and 0xFFFFFFFF.
        size.QuadPart = LONGLONG{1} << 32;
        // SetEndOfFile cuts or extends at the file pointer, so it runs after the seek and is
        // skipped if that fails. The outcome is checked after the handle is closed.
        const bool grown =
            ::SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
        ::CloseHandle(handle);
        ASSERT_TRUE(grown);
    }
    const WIN32_FIND_DATA record = getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 1);
    EXPECT_EQ(record.nFileSizeLow, 0);
    // Puts the halves together again: 1 * 2^32 + 0.
    EXPECT_EQ(FileInfoMod::fileSize(record), std::uint64_t{1} << 32);
}

} // namespace
} // namespace tombwright::testing
