// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Team files for the tests, built from the games' public description rather than from the
// program's own reading of it. Standard C++ only: the benchmarks build their files here too.
namespace tombwright::testing {

// Copies the low byte of each code unit into `bytes` at `offset`, growing it as needed: how a
// name stands in a team record as the search sees it.
void putName(Bytes& bytes, std::size_t offset, std::u16string_view name);
Bytes withName(Bytes bytes, std::size_t offset, std::u16string_view name);

// `bytes` with `byte` at `offset`, grown with zeros as a write past its end grows a file.
Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t byte);

// A team file as far as the search cares: `size` bytes whose filler varies and holds no letter,
// the team name at `teamAt` and the first worm's name 17 bytes on. The grave byte of that record
// is at teamAt + 220.
Bytes teamFile(std::size_t size, std::size_t teamAt, std::u16string_view team,
               std::u16string_view worm);

// A team of a file laid out as the games write it.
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
