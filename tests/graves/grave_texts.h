// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Grave texts that tests across the tree expect letter for letter, in one place: the grave list's
// own test holds the list to them.
namespace tombwright::testing {

// What the main window chooses when it loads.
inline constexpr std::u16string_view firstGraveText = u"00 - Gravestone 1";
// The last entry, code 0x7F: the grave most runs in the tests write.
inline constexpr std::u16string_view lastGraveText = u"7F - Flame 5 (Smallest)";

} // namespace tombwright::testing
