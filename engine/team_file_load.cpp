// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file_load.h"

#include "engine/failure_reasons.h"

#include <algorithm>

namespace tombwright {

LoadedTeamFile loadTeamFile(TeamFileAccess& files, std::u16string_view path,
                            std::uint64_t lookedUpSize, FileImage& image) {
    const auto file = files.openForReading(path);
    // The lookup came before the open; a file that grew or shrank in between is not the file
    // the run was told about.
    const LoadedTeamFile loaded{file->identity(), file->size()};
    if (loaded.size != lookedUpSize)
        throw TeamFileError(reasons::sizeChangedSinceLookup);

    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(loaded.size, image.size()));
    const std::size_t got = file->readAt(0, std::span(image).first(wanted));
    // Sharing is denied, so only a writer that ignores it can cut the file short meanwhile.
    if (got != wanted)
        throw TeamFileError(reasons::endedEarly);
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(got), image.end(), std::uint8_t{0});
    if (loaded.size > image.size())
        throw TeamFileError(reasons::tooLarge);

    file->close();
    return loaded;
}

} // namespace tombwright
