// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/team_files.h"

#include "engine/wildcard.h"
#include "ui/shared/directory_walk.h"

#include <algorithm>

namespace tombwright::ui::shared {

namespace fs = std::filesystem;

// Lists a directory's files that fit a wildcard pattern. walkDirectory reports the entries one by
// one, the callback keeps visible files whose name passes matchesPattern, and the names are sorted
// after the walk.
NativeText teamFilePattern() {
    return fs::path(u"*.wwp").native();
}

bool matchesPattern(NativeTextView name, NativeTextView pattern) {
    return matchesWildcards(name, pattern);
}

std::vector<NativeText> listMatchingFiles(const fs::path& directory, NativeTextView pattern) {
    std::vector<NativeText> names;
    // A directory that cannot be read, or stops being readable, lists what was found.
    walkDirectory(directory, [&](const WalkedEntry& entry) {
        if (entry.kind == WalkedEntry::Kind::file && !entry.hidden &&
            matchesPattern(entry.name, pattern)) {
            // The name is a view into storage the walk reuses for the next entry, so its text is
            // copied.
            names.emplace_back(entry.name);
        }
    });
    std::sort(names.begin(), names.end(),
              [](const NativeText& a, const NativeText& b) { return lessWithoutCase(a, b); });
    return names;
}

} // namespace tombwright::ui::shared
