// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_image.h"
#include "engine/team_file_load.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tombwright {

// A write that failed where the run cannot tell that the file is as it was: the grave byte may
// be in it.
class GraveMayBeWritten : public TeamFileError {
public:
    GraveMayBeWritten(std::string_view failure, std::string_view whyNotUndone)
        : TeamFileError(graveMayBeWrittenReason(failure, whyNotUndone)) {}

    // What such a failure says: the failure, and why the undo could not make the file as it was.
    static std::string graveMayBeWrittenReason(std::string_view failure,
                                               std::string_view whyNotUndone) {
        return std::string(failure) + " (not undone: " + std::string(whyNotUndone) + ")";
    }
};

// Writes the grave byte at a 0-based offset into the team file, but only into the file and the
// content that the load saw: the path is opened again, and anything else there (another file,
// another size, other bytes) fails before a byte is written. The byte is then flushed, the path
// must still name the file, and closing must report no error, all while the file is still
// held. When anything fails after the write, the old byte is put back (or the file cut back to
// its old length) and flushed, but only into a file that holds just what the write left; where
// that cannot be done, GraveMayBeWritten is thrown, else the failure goes on, the file as it
// was. Throws TeamFileError.
void writeGraveByte(TeamFileAccess& files, std::u16string_view path, const LoadedTeamFile& loaded,
                    const FileImage& image, std::uint64_t offset, std::uint8_t graveByte);

} // namespace tombwright
