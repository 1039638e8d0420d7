// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The directory entry of one path, in the record form that Windows' directory search fills.
namespace FileInfoMod {

struct FILETIME {
    std::int32_t dwLowDateTime = 0;
    std::int32_t dwHighDateTime = 0;

    friend bool operator==(const FILETIME&, const FILETIME&) = default;
};

// All integers carry the platform's bits unchanged, so an unsigned value of 2^31 or more
// reads as negative.
struct WIN32_FIND_DATA {
    std::int32_t dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    std::int32_t nFileSizeHigh = 0;
    std::int32_t nFileSizeLow = 0;
    std::int32_t dwReserved0 = 0;
    std::int32_t dwReserved1 = 0;
    std::array<char16_t, 260> cFileName{};
    std::array<char16_t, 14> cAlternateFileName{};

    friend bool operator==(const WIN32_FIND_DATA&, const WIN32_FIND_DATA&) = default;
};

// The platform's field order and widths, so the record reads as the platform's own.
static_assert(std::is_trivially_copyable_v<WIN32_FIND_DATA>);
static_assert(offsetof(WIN32_FIND_DATA, nFileSizeHigh) == 28);
static_assert(offsetof(WIN32_FIND_DATA, nFileSizeLow) == 32);
static_assert(offsetof(WIN32_FIND_DATA, cFileName) == 44);
static_assert(offsetof(WIN32_FIND_DATA, cAlternateFileName) == 44 + 520);
static_assert(sizeof(WIN32_FIND_DATA) == 592);

// Attribute bits as Windows defines them.
inline constexpr std::int32_t attributeReadOnly = 0x1;
inline constexpr std::int32_t attributeHidden = 0x2;
inline constexpr std::int32_t attributeDirectory = 0x10;
inline constexpr std::int32_t attributeNormal = 0x80;

// The record of the first entry that matches path (a plain path, or one whose last component
// holds the wildcards * and ?). A path that matches nothing, an empty or invalid one included,
// gives the zero record with "Error" and 255 spaces in cFileName. Never throws.
WIN32_FIND_DATA getFileInfo(std::u16string_view path);

// The record of a path that matches nothing.
WIN32_FIND_DATA errorRecord();

// nFileSizeHigh and nFileSizeLow joined as one unsigned size.
std::uint64_t fileSize(const WIN32_FIND_DATA& record);

} // namespace FileInfoMod
