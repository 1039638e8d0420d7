// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tombwright {

// Which game wrote a team file, by its first four bytes.
enum class TeamFileFormat { other, wgt, wwp };

// What a run knows of the team file beyond its bytes.
struct TeamFileLayout {
    TeamFileFormat format = TeamFileFormat::other;
    // Where each team name starts, for a W:A file whose records, walked from the first with the
    // sizes their grave bytes give them, number what its header says and end exactly at its end.
    // None for any other file, which has to be scanned byte by byte.
    std::optional<std::vector<std::int32_t>> recordStarts;
};

// Reads the layout of a team file of `size` bytes loaded into `image`.
TeamFileLayout readTeamFileLayout(const FileImage& image, std::uint64_t size);

// Why the grave byte found must not be overwritten, if it must not.
enum class GraveRefusal {
    none,
    // W:A keeps a custom grave picture in the record after a grave byte of 0x80 or more; a code
    // below 0x80 over it would make the game read the picture as the rest of the team.
    customGrave,
    // WWP makes a team whose grave is changed from one of the six gravestones disappear.
    defaultGrave,
};

// Judges the grave byte at a 0-based offset; one past the file's end has no grave to judge.
GraveRefusal graveRefusal(const TeamFileLayout& layout, const FileImage& image, std::uint64_t size,
                          std::uint64_t graveOffset);

} // namespace tombwright
