// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/engine/bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Team files laid out as the games write them, built from the games' public description rather
// than from the program's own reading of it. Standard C++ only: the benchmarks and the Qt tests
// build their files here too.
namespace tombwright::testing {

struct GameTeam {
    // The start of the 17-byte name field; the rest of the field is zero. A name may hold its
    // terminating NUL and old bytes after it, as the game leaves them: "2-UP\0r Two"s.
    std::string name;
    std::vector<std::string> worms; // up to eight, each the start of its 17-byte field
    // 0x80 or more: the team has a custom grave picture, and W:A keeps its block in the record.
    std::uint8_t grave = 0x06;
};

// A W:A team file: "WGT\0", the number of teams in byte 5 and the records from offset 11, each
// 2032 bytes, or 3856 with a custom grave picture's block after the grave byte.
Bytes wgtTeamFile(std::span<const GameTeam> teams);
// The offset of the record of teams[index] in that file.
std::size_t wgtRecordAt(std::span<const GameTeam> teams, std::size_t index);

// A WWP team file: "WWP\0", the number of teams in byte 5, an 848-byte header and then the
// records. The game documents no record size, so these records take a size of the tests' own.
inline constexpr std::size_t wwpTestRecordSize = 1200;
Bytes wwpTeamFile(std::span<const GameTeam> teams);
std::size_t wwpRecordAt(std::size_t index);

} // namespace tombwright::testing
