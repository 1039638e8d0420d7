// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ascii.h"

#include <cstddef>
#include <string_view>

namespace tombwright {

// Whether `name` matches `pattern` as a directory search matches it: "*" stands for any run of
// units, "?" for one, every other unit for itself with letters A to Z in either case. In the
// pattern they are always wildcards, even where a name could hold them.
template <typename Unit>
constexpr bool matchesWildcards(std::basic_string_view<Unit> name,
                                std::basic_string_view<Unit> pattern) noexcept {
    // Greedy matching with one step back to the last star: linear enough for file names.
    constexpr auto none = std::basic_string_view<Unit>::npos;
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = none;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == Unit('*')) {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == Unit('?') || equalWithoutAsciiCase(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (starAt != none) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == Unit('*'))
        ++p;
    return p == pattern.size();
}

} // namespace tombwright
