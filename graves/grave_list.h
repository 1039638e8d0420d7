#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tombwright {

struct GraveEntry {
    std::int32_t code;               // the byte the game keeps in the team record
    std::u16string_view displayText; // "7F - Flame 5 (Smallest)"
};

inline constexpr std::size_t graveCount = 128;

// The graves offered in Combo1, in code order: each entry's code equals its index.
extern const std::array<GraveEntry, graveCount> graveList;

} // namespace tombwright
