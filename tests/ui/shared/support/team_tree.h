// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace tombwright::testing {

// The folder the chooser's tests and the listings' look at, as a ScratchFolder takes it: team
// files, other files, and folders of every kind, a hidden one among them.
inline constexpr std::array<std::string_view, 9> teamTree{
    "a.wwp",        "B.WWP",         "c.txt", "x.wwpx", "folder.wwp/", ".hidden/team.wwp",
    "nested/n.wwp", "nested/inner/", "Zeta/"};

} // namespace tombwright::testing
