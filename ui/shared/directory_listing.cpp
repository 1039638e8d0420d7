// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/directory_listing.h"

#include "ui/shared/directory_walk.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tombwright::ui::shared {

namespace fs = std::filesystem;

namespace {

// Turns one directory into the rows of an indented list. listDirectory normalises the path, checks
// it and reads the subfolders before it assembles any row, so an unreadable directory throws
// instead of giving a partial listing. The depths and the index of the current row both follow
// from the length of the ancestor chain.
bool isRoot(const fs::path& path) {
    return path == path.root_path();
}

// The directory and its ancestors, root first.
std::vector<fs::path> chainDownTo(const fs::path& directory) {
    std::vector<fs::path> chain{directory};
    fs::path walker = directory;
    while (!isRoot(walker)) {
        fs::path parent = walker.parent_path();
        // A relative path runs out in an empty parent, which must not become a row.
        if (parent.empty() || parent == walker) {
            break;
        }
        chain.insert(chain.begin(), parent);
        walker = std::move(parent);
    }
    return chain;
}

DirectoryEntry entryFor(const fs::path& path, int depth) {
    // A root has no filename, so its whole path serves as the text.
    return {path, isRoot(path) ? path.native() : path.filename().native(), depth};
}

std::vector<NativeText> subfolderNames(const fs::path& directory) {
    std::vector<NativeText> names;
    // Links to folders count as folders, as they do for the user.
    const bool read = walkDirectory(directory, [&names](const WalkedEntry& entry) {
        if (entry.kind == WalkedEntry::Kind::folder) {
            names.emplace_back(entry.name);
        }
    });
    // A walk that failed part way counts as unreadable too, and the names gathered so far are
    // dropped.
    if (!read) {
        throw DirectoryUnreadable(directory);
    }
    std::sort(names.begin(), names.end(),
              [](const NativeText& a, const NativeText& b) { return lessWithoutCase(a, b); });
    return names;
}

} // namespace

namespace {

// A name that does not convert (a lone surrogate on Windows) still gives a message.
std::string describe(const fs::path& directory) {
    try {
        const std::u8string name = directory.u8string();
        return "cannot list the directory " + std::string(name.begin(), name.end());
    } catch (const std::exception&) {
        return "cannot list a directory";
    }
}

} // namespace

DirectoryUnreadable::DirectoryUnreadable(const fs::path& directory)
    : std::runtime_error(describe(directory)) {}

fs::path normalDirectoryPath(const fs::path& directory) {
    std::error_code error;
    fs::path normal = fs::absolute(directory, error).lexically_normal();
    if (error) {
        return {};
    }
    // lexically_normal keeps a trailing separator: "/home/x/" has no filename and steps up to
    // "/home/x", while "/" is a root and stays as it is.
    while (!normal.empty() && !normal.has_filename() && !isRoot(normal)) {
        normal = normal.parent_path();
    }
    return normal;
}

DirectoryListing listDirectory(const fs::path& directory) {
    if (directory.empty()) {
        throw DirectoryUnreadable(directory);
    }
    const fs::path target = normalDirectoryPath(directory);
    std::error_code error;
    // With the error_code overload a failed query gives false instead of a filesystem_error, so
    // callers need to catch only DirectoryUnreadable here.
    if (target.empty() || !fs::is_directory(target, error)) {
        throw DirectoryUnreadable(directory);
    }
    const std::vector<NativeText> subfolders = subfolderNames(target);

    DirectoryListing listing;
    const std::vector<fs::path> chain = chainDownTo(target);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        listing.entries.push_back(entryFor(chain[i], static_cast<int>(i)));
    }
    // For "/home/x" the chain is "/", "/home", "/home/x": current is 2 and the subfolders get
    // depth 3.
    listing.current = chain.size() - 1;
    const int subfolderDepth = static_cast<int>(chain.size());
    for (const NativeText& name : subfolders) {
        listing.entries.push_back({target / name, name, subfolderDepth});
    }
    return listing;
}

} // namespace tombwright::ui::shared
