// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_info.h"

#include "engine/posix/unique_dir.h"
#include "engine/utf16.h"
#include "engine/wildcard.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace FileInfoMod {

namespace {

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t unixEpochInFileTime = 116444736000000000;

// Keeps the 32 bits and changes only how they are read: 0xFFFFFFFF becomes -1. A reader must go
// back to unsigned before joining two halves.
std::int32_t bitsOf(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

FileTime toFileTime(const timespec& time) {
    // One second is 10,000,000 ticks, and nanoseconds below a full tick are dropped: 1 s and 250
    // ns after 1970 gives 116444736010000002.
    const auto ticks = static_cast<std::uint64_t>(unixEpochInFileTime + time.tv_sec * 10000000LL +
                                                  time.tv_nsec / 100);
    return {bitsOf(static_cast<std::uint32_t>(ticks)),
            bitsOf(static_cast<std::uint32_t>(ticks >> 32))};
}

// The first entry of `directory` in name order whose name matches `pattern`.
std::optional<std::string> firstMatch(const std::string& directory, std::string_view pattern) {
    const tombwright::posix::UniqueDir dir(::opendir(directory.c_str()));
    if (!dir)
        return std::nullopt;
    // readdir promises no order, so the whole folder is read and the smallest name kept. The
    // comparison is by bytes, which puts B before a.
    std::optional<std::string> first;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !tombwright::matchesWildcards(name, pattern))
            continue;
        // The name is copied because the next readdir may overwrite the entry it points into.
        if (!first || name < *first)
            first = std::string(name);
    }
    return first;
}

FindData recordOf(const struct stat& st, std::string_view name) {
    FindData record;
    std::int32_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= attributeDirectory;
    // Only the owner's write bit counts, whoever runs the program.
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= attributeReadOnly;
    if (name.starts_with('.'))
        attributes |= attributeHidden;
    // The normal attribute stands alone, used only when none of the others is set.
    record.dwFileAttributes = attributes != 0 ? attributes : attributeNormal;
    // POSIX keeps no creation time in struct stat; the status change time is the nearest.
    record.ftCreationTime = toFileTime(st.st_ctim);
    record.ftLastAccessTime = toFileTime(st.st_atim);
    record.ftLastWriteTime = toFileTime(st.st_mtim);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // A file of 5368709120 bytes (5 GiB) is split into high 1 and low 1073741824.
    record.nFileSizeHigh = bitsOf(static_cast<std::uint32_t>(size >> 32));
    record.nFileSizeLow = bitsOf(static_cast<std::uint32_t>(size));
    const std::u16string wide = tombwright::fromUtf8(name);
    // A longer name is cut so that the last element of the array is never written.
    const std::size_t length = std::min(wide.size(), record.cFileName.size() - 1);
    std::copy_n(wide.begin(), length, record.cFileName.begin());
    return record;
}

} // namespace

// Tries the path as it stands, then as a pattern in its last part only; wildcards in a folder name
// are not expanded. Every failure gives errorRecord() rather than an exception of its own.
FindData getFileInfo(std::u16string_view path16) {
    const std::string path = tombwright::toUtf8(path16);
    // A zero inside the path would end it early for stat, which would then look at some other
    // file.
    if (path.empty() || path.find('\0') != std::string::npos ||
        !tombwright::convertsBothWays(path16))
        return errorRecord();

    const auto slash = path.rfind('/');
    // The slash stays with the folder so a found name can be appended directly: a/b*.wgt gives a/
    // and b*.wgt. A path ending in a slash leaves no name and is refused below.
    const std::string directory = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return errorRecord();

    // Linux lets a name hold * and ?, so a file of that very name comes first; only where
    // there is none do they stand for other names.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return recordOf(st, name);
    if (name.find_first_of("*?") == std::string::npos)
        return errorRecord();
    const auto match = firstMatch(directory, name);
    // The match may vanish between the listing and this stat, which then counts as not found.
    if (!match || ::stat((directory + *match).c_str(), &st) != 0)
        return errorRecord();
    // The record carries the name that was found, not the pattern asked for.
    return recordOf(st, *match);
}

} // namespace FileInfoMod
