// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/win32/driver/team_file_fixture.h"

#include <algorithm>

namespace tombwright::outside {

// Builds 400 bytes of filler that wraps at 256 (byte 40 gets 283 - 256 = 27), then lays the names
// and the grave over it, so the filler comes first.
std::vector<std::uint8_t> TeamFileFixture::bytes() {
    std::vector<std::uint8_t> file(400);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::copy(teamName.begin(), teamName.end(), file.begin() + teamOffset);
    std::copy(wormName.begin(), wormName.end(), file.begin() + teamOffset + 17);
    file[graveOffset] = graveAtStart;
    return file;
}

} // namespace tombwright::outside
