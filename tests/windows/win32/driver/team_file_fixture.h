// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tombwright::outside {

// A small team file: one team record with its team name, its first worm's name 17 bytes
// further on and its grave byte 220 bytes past the team name's first byte; other bytes vary.
struct TeamFileFixture {
    static constexpr std::string_view teamName = "Boggy Bunch";
    static constexpr std::string_view wormName = "Spadge";
    static constexpr std::size_t teamOffset = 40;
    static constexpr std::size_t graveOffset = teamOffset + 220;
    static constexpr std::uint8_t graveAtStart = 0x21;

    static std::vector<std::uint8_t> bytes();
};

} // namespace tombwright::outside
