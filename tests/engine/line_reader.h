// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tombwright::testing {

// Takes the first whole line off what a second process has sent so far, if it holds one.
inline std::optional<std::string> takeLine(std::string& received) {
    const auto end = received.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = received.substr(0, end);
    received.erase(0, end + 1);
    return line;
}

} // namespace tombwright::testing
