// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace tombwright {

// The first 100001 bytes of a team file, indices 0 to 100000; every byte past the loaded
// file's end is zero.
inline constexpr std::int32_t fileImageLastIndex = 100000;
using FileImage = std::array<std::uint8_t, fileImageLastIndex + 1>;

} // namespace tombwright
