// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The directory entry of one path, in the record form that Windows' directory search fills.
namespace FileInfoMod {

// The system's FILETIME: 100-nanosecond ticks since 1601-01-01 UTC, as two 32-bit halves.
struct FileTime {
    std::int32_t dwLowDateTime = 0;
    std::int32_t dwHighDateTime = 0;

    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// The fields of the system's WIN32_FIND_DATA, in its order and widths.
// All integers carry the platform's bits unchanged, so an unsigned value of 2^31 or more
// reads as negative.
struct FindData {
    std::int32_t dwFileAttributes = 0;
    FileTime ftCreationTime;
    FileTime ftLastAccessTime;
    FileTime ftLastWriteTime;
    std::int32_t nFileSizeHigh = 0;
    std::int32_t nFileSizeLow = 0;
    std::int32_t dwReserved0 = 0;
    std::int32_t dwReserved1 = 0;
    std::array<char16_t, 260> cFileName{};
    std::array<char16_t, 14> cAlternateFileName{};

    friend bool operator==(const FindData&, const FindData&) = default;
};

// The platform's field order and widths, so the record reads as the platform's own.
static_assert(std::is_trivially_copyable_v<FindData>);
static_assert(offsetof(FindData, nFileSizeHigh) == 28);
static_assert(offsetof(FindData, nFileSizeLow) == 32);
static_assert(offsetof(FindData, cFileName) == 44);
static_assert(offsetof(FindData, cAlternateFileName) == 44 + 520);
static_assert(sizeof(FindData) == 592);

// Attribute bits as Windows defines them.
inline constexpr std::int32_t attributeReadOnly = 0x1;
inline constexpr std::int32_t attributeHidden = 0x2;
inline constexpr std::int32_t attributeDirectory = 0x10;
inline constexpr std::int32_t attributeNormal = 0x80;

// The record of the first entry that matches path (a plain path, or one whose last component
// holds the wildcards * and ?). A path that matches nothing, an empty or invalid one included,
// gives the zero record with "Error" and 255 spaces in cFileName. Never throws.
FindData getFileInfo(std::u16string_view path);

// The record of a path that matches nothing.
FindData errorRecord();

// nFileSizeHigh and nFileSizeLow joined as one unsigned size.
std::uint64_t fileSize(const FindData& record);

} // namespace FileInfoMod
