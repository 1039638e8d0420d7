// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/team_files.h"

#include "engine/wildcard.h"

#include <algorithm>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tombwright::windows {

namespace fs = std::filesystem;

namespace {

bool isHidden(const fs::directory_entry& entry) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    const NativeText name = entry.path().filename().native();
    return !name.empty() && name.front() == '.';
#endif
}

} // namespace

NativeText teamFilePattern() {
    return fs::path(u"*.wwp").native();
}

bool matchesPattern(NativeTextView name, NativeTextView pattern) {
    return matchesWildcards(name, pattern);
}

std::vector<NativeText> listMatchingFiles(const fs::path& directory, NativeTextView pattern) {
    std::vector<NativeText> names;
    std::error_code error;
    for (fs::directory_iterator walker(directory, error), end; !error && walker != end;
         walker.increment(error)) {
        std::error_code ignored;
        const NativeText name = walker->path().filename().native();
        if (walker->is_regular_file(ignored) && !isHidden(*walker) &&
            matchesPattern(name, pattern)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const NativeText& a, const NativeText& b) { return lessWithoutCase(a, b); });
    return names;
}

} // namespace tombwright::windows
