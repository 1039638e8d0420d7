// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_image.h"
#include "engine/team_file_load.h"

#include <cstdint>
#include <string_view>

namespace tombwright {

// Writes the grave byte at a 0-based offset into the team file, but only into the file and the
// content that the load saw: the path is opened again, and anything else there (another file,
// another size, other bytes) fails before a byte is written. After the write the byte is
// flushed and the path must still name the file. When anything fails after the write, the old
// byte is put back (or the file cut back to its old length) and flushed before the failure
// goes on, so a failed run leaves the file as it was. Throws TeamFileError.
void writeGraveByte(TeamFileAccess& files, std::u16string_view path, const LoadedTeamFile& loaded,
                    const FileImage& image, std::uint64_t offset, std::uint8_t graveByte);

} // namespace tombwright
