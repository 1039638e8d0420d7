// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/team_files.h"

#include "windows/shared/directory_walk.h"

#include <algorithm>

namespace tombwright::windows {

namespace fs = std::filesystem;

NativeText teamFilePattern() {
    return fs::path(u"*.wwp").native();
}

bool matchesPattern(NativeTextView name, NativeTextView pattern) {
    // Greedy matching with one step back to the last star: linear enough for file names.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = NativeTextView::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' ||
                    equalWithoutCase(name.substr(n, 1), pattern.substr(p, 1)))) {
            ++n;
            ++p;
        } else if (starAt != NativeTextView::npos) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<NativeText> listMatchingFiles(const fs::path& directory, NativeTextView pattern) {
    std::vector<NativeText> names;
    // A directory that cannot be read, or stops being readable, lists what was found.
    walkDirectory(directory, [&](const WalkedEntry& entry) {
        if (entry.kind == WalkedEntry::Kind::file && !entry.hidden &&
            matchesPattern(entry.name, pattern)) {
            names.emplace_back(entry.name);
        }
    });
    std::sort(names.begin(), names.end(),
              [](const NativeText& a, const NativeText& b) { return lessWithoutCase(a, b); });
    return names;
}

} // namespace tombwright::windows
