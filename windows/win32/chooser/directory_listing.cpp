// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/chooser/dir_list_box.h"
#include "windows/win32/chooser/file_list_box.h"
#include "windows/win32/chooser/find_handle.h"

#include <algorithm>
#include <optional>

namespace tombwright::win32 {

namespace {

bool lessFolded(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
}

bool endsWithFolded(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() &&
           CompareStringOrdinal(text.c_str() + (text.size() - suffix.size()),
                                static_cast<int>(suffix.size()), suffix.c_str(),
                                static_cast<int>(suffix.size()), TRUE) == CSTR_EQUAL;
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(length < needed ? length : 0);
    // "C:\Games\" and "C:\Games" are one directory; only a root keeps its backslash.
    while (full.size() > 3 && full.ends_with(L'\\')) {
        full.pop_back();
    }
    return full;
}

std::wstring joined(const std::wstring& directory, const std::wstring& name) {
    return directory.ends_with(L'\\') ? directory + name : directory + L'\\' + name;
}

// Every entry of `directory` but "." and ".."; nothing when it cannot be searched.
std::optional<std::vector<WIN32_FIND_DATAW>> entriesOf(const std::wstring& directory) {
    WIN32_FIND_DATAW found{};
    const FindHandle search(FindFirstFileExW(joined(directory, L"*").c_str(), FindExInfoBasic,
                                             &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) {
        return std::nullopt;
    }
    std::vector<WIN32_FIND_DATAW> entries;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            entries.push_back(found);
        }
    } while (FindNextFileW(search.get(), &found));
    return entries;
}

} // namespace

DirectoryListing listDirectory(const std::wstring& directory) {
    const std::wstring target = fullPath(directory);
    const DWORD attributes =
        target.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw DirectoryUnreadable();
    }
    const auto entries = entriesOf(target);
    if (!entries) {
        throw DirectoryUnreadable();
    }

    DirectoryListing listing;
    // The root ("C:\") and then each folder on the way down to the target.
    const std::size_t rootLength = target.find(L'\\') + 1;
    std::wstring walked = target.substr(0, rootLength);
    listing.entries.push_back({walked, walked, 0});
    for (std::size_t start = rootLength; start < target.size();) {
        const std::size_t end = std::min(target.find(L'\\', start), target.size());
        walked = target.substr(0, end);
        listing.entries.push_back(
            {target.substr(start, end - start), walked, static_cast<int>(listing.entries.size())});
        start = end + 1;
    }
    listing.current = static_cast<int>(listing.entries.size()) - 1;

    // Hidden folders too: a game run through a compatibility layer keeps its files in one.
    std::vector<std::wstring> subdirectories;
    for (const WIN32_FIND_DATAW& entry : *entries) {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            subdirectories.emplace_back(entry.cFileName);
        }
    }
    std::sort(subdirectories.begin(), subdirectories.end(), lessFolded);
    for (const std::wstring& name : subdirectories) {
        listing.entries.push_back({name, joined(target, name), listing.current + 1});
    }
    return listing;
}

std::vector<std::wstring> listTeamFiles(const std::wstring& directory) {
    std::vector<std::wstring> names;
    const auto entries = entriesOf(directory);
    if (!entries) {
        return names;
    }
    // Matched here rather than by the search pattern, which also matches short 8.3 names
    // ("TEAMFI~1.WWP" of "team file.wwpx"). Read-only files are listed; hidden and system files
    // stay out, as a file list leaves them out by default.
    constexpr DWORD leftOut =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    for (const WIN32_FIND_DATAW& entry : *entries) {
        const std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & leftOut) == 0 && endsWithFolded(name, L".wwp")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), lessFolded);
    return names;
}

} // namespace tombwright::win32
