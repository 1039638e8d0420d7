// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/drive_source.h"

namespace tombwright::ui::shared {

namespace fs = std::filesystem;

namespace {

// Matches paths to drives by their text alone, without asking the file system. driveIndexOf tests
// each root with liesUnder and keeps the longest that holds the path; directoryOnDrive uses that
// answer to decide between the current directory and the drive's root.
bool samePathText(NativeTextView a, NativeTextView b) {
#ifdef _WIN32
    return equalWithoutCase(a, b);
#else
    return a == b;
#endif
}

bool liesUnder(const fs::path& path, const fs::path& root) {
    const NativeText pathText = fs::path(path).make_preferred().native();
    NativeText rootText = fs::path(root).make_preferred().native();
    if (samePathText(pathText, rootText)) {
        return true;
    }
    // "/home" holds "/home/x" but not "/homework".
    if (rootText.empty() || rootText.back() != fs::path::preferred_separator) {
        // A root such as "/" already ends in the separator; a second one would give "//" and match
        // none of its folders.
        rootText += fs::path::preferred_separator;
    }
    return pathText.size() >= rootText.size() &&
           samePathText(NativeTextView(pathText).substr(0, rootText.size()), rootText);
}

} // namespace

int driveIndexOf(const std::vector<DriveEntry>& drives, const fs::path& path) {
    int best = -1;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const fs::path& root = drives[i].root;
        // With roots "/" and "/home", "/home/x" lies under both and the longer "/home" wins. Among
        // roots of equal length the first stays.
        if (liesUnder(path, root) &&
            (best < 0 ||
             root.native().size() > drives[static_cast<std::size_t>(best)].root.native().size())) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

fs::path directoryOnDrive(const std::vector<DriveEntry>& drives, int index,
                          const fs::path& currentDirectory) {
    if (index < 0 || static_cast<std::size_t>(index) >= drives.size()) {
        return {};
    }
    if (driveIndexOf(drives, currentDirectory) == index) {
        return currentDirectory;
    }
    return drives[static_cast<std::size_t>(index)].root;
}

} // namespace tombwright::ui::shared
