// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_image.h"
#include "engine/team_file.h"

#include <cstdint>
#include <string_view>

namespace tombwright {

// What the load saw of the team file: the write goes only into this file with this content.
struct LoadedTeamFile {
    FileIdentity identity;
    std::uint64_t size = 0;
};

// Opens the team file for reading, checks that it still has the size its directory entry gave,
// reads it into `image` (zero past its end) and closes it. A file larger than the image fails
// once the image is full. Throws TeamFileError, or whatever the file access throws.
LoadedTeamFile loadTeamFile(TeamFileAccess& files, std::u16string_view path,
                            std::uint64_t lookedUpSize, FileImage& image);

} // namespace tombwright
