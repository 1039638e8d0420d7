// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_info.h"

#include "engine/win32/wide_path.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <windows.h>

namespace FileInfoMod {

namespace {

// Looks a path up in its directory and returns the entry found as a FindData record. getFileInfo
// converts the path, asks the system for the first match and has recordOf copy it field by field;
// if the conversion or the lookup fails, it returns errorRecord(). The asserts hold both name
// arrays to the system's lengths, which copyName needs.
static_assert(std::size(WIN32_FIND_DATAW{}.cFileName) ==
              std::tuple_size_v<decltype(FindData::cFileName)>);
static_assert(std::size(WIN32_FIND_DATAW{}.cAlternateFileName) ==
              std::tuple_size_v<decltype(FindData::cAlternateFileName)>);

// Keeps the bit pattern, so 0xFFFFFFFF becomes -1. A low size half of 2 GiB or more turns negative
// and must be made unsigned again before the halves are joined.
std::int32_t bitsOf(DWORD value) {
    return static_cast<std::int32_t>(value);
}

FileTime fileTimeOf(const ::FILETIME& time) {
    return {bitsOf(time.dwLowDateTime), bitsOf(time.dwHighDateTime)};
}

// Copies the full array, terminating zero included; one length parameter for both sides rules out
// an overrun.
template <std::size_t length>
void copyName(const WCHAR (&from)[length], std::array<char16_t, length>& to) {
    std::transform(std::begin(from), std::end(from), to.begin(),
                   [](WCHAR c) { return static_cast<char16_t>(c); });
}

FindData recordOf(const WIN32_FIND_DATAW& found) {
    FindData record;
    record.dwFileAttributes = bitsOf(found.dwFileAttributes);
    record.ftCreationTime = fileTimeOf(found.ftCreationTime);
    record.ftLastAccessTime = fileTimeOf(found.ftLastAccessTime);
    record.ftLastWriteTime = fileTimeOf(found.ftLastWriteTime);
    record.nFileSizeHigh = bitsOf(found.nFileSizeHigh);
    record.nFileSizeLow = bitsOf(found.nFileSizeLow);
    record.dwReserved0 = bitsOf(found.dwReserved0);
    record.dwReserved1 = bitsOf(found.dwReserved1);
    copyName(found.cFileName, record.cFileName);
    copyName(found.cAlternateFileName, record.cAlternateFileName);
    return record;
}

} // namespace

FindData getFileInfo(std::u16string_view path) {
    const std::optional<std::wstring> wide = tombwright::win32::widePath(path);
    if (!wide)
        return errorRecord();

    WIN32_FIND_DATAW found{};
    // This reads the directory entry without opening the file, so a file held by another program
    // is still found. Wildcards in the last component are expanded, and only the first match is
    // used.
    const HANDLE search = ::FindFirstFileW(wide->c_str(), &found);
    // An invalid handle is not passed on to FindClose: it would only refuse it.
    if (search == INVALID_HANDLE_VALUE)
        return errorRecord();
    const FindData record = recordOf(found);
    ::FindClose(search);
    return record;
}

} // namespace FileInfoMod
