// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds findTeamRecord arbitrary images, limits and names, with the names planted whole or one
// byte off where the input says, and checks every answer against a plain reading of the scan's
// rules.

#include "engine/team_record_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace tombwright;

// The scan done the slow, obvious way: every position, every step, bounds first. Left out of
// the coverage feedback, which is about the code under test, and which would slow it tenfold.
__attribute__((no_sanitize("coverage"))) std::optional<std::int32_t>
reference(const FileImage& image, std::int32_t lastIndex, const std::u16string& team,
          const std::u16string& worm) {
    const auto key = [](char16_t c) { return static_cast<std::uint8_t>(c & 0xFF); };
    const int steps[][3] = {{0, -1, -1},  {1, 2, -1},   {3, 4, -1},
                            {17, 18, -1}, {19, 20, -1}, {21, -1, -1}};
    std::int32_t outcome = TeamNotFound;
    for (std::int32_t p = 0; p <= lastIndex; ++p) {
        if (p <= fileImageLastIndex && image[static_cast<std::size_t>(p)] != key(team[0]))
            continue; // the first byte differs, and it never leaves the image
        bool matched = true;
        for (int s = 0; s < 6 && matched; ++s) {
            if (s == 3)
                outcome = WormNotFound;
            for (const int offset : steps[s])
                if (offset >= 0 && p + offset > fileImageLastIndex)
                    return std::nullopt;
            for (const int offset : steps[s]) {
                if (offset < 0)
                    continue;
                const std::uint8_t want = offset < 17
                                              ? key(team[static_cast<std::size_t>(offset)])
                                              : key(worm[static_cast<std::size_t>(offset - 17)]);
                matched = matched && image[static_cast<std::size_t>(p + offset)] == want;
            }
        }
        if (matched)
            return p + 221;
    }
    return outcome;
}

// Puts the typed keys into the image where the input says, as they are or with one byte
// flipped, so that near misses are common: random image bytes almost never hold five letters
// of a key. Four input bytes: the offset within `span` from `at`, what goes there (the team
// key, the worm key, or both 17 bytes apart, as in a record), and a mask for the flipped byte.
void plant(FileImage& image, const std::uint8_t* how, std::size_t at, std::size_t span,
           const std::u16string& team, const std::u16string& worm) {
    const std::size_t offset = at + static_cast<std::size_t>(how[0] | how[1] << 8) % span;
    const int what = how[2] & 3;
    if (what == 0)
        return;
    // As in a record: the team name, and the worm's name 17 bytes on.
    std::uint8_t bytes[22] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        bytes[i] = static_cast<std::uint8_t>((what == 2 ? worm : team)[i] & 0xFF);
        bytes[17 + i] = static_cast<std::uint8_t>(worm[i] & 0xFF);
    }
    // One of the five, or of the ten, key bytes; a mask of 0 keeps the keys whole.
    const std::size_t flipped = static_cast<std::size_t>(how[2] >> 2) % (what == 3 ? 10 : 5);
    bytes[flipped < 5 ? flipped : flipped + 12] ^= how[3];
    const std::size_t length = what == 3 ? 22 : 5;
    for (std::size_t i = 0; i < length && offset + i <= fileImageLastIndex; ++i)
        if (i < 5 || i >= 17)
            image[offset + i] = bytes[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // 20 bytes of names, 4 of limit and placement, 8 of two plants, the rest image bytes.
    if (size < 32)
        return 0;
    std::u16string team, worm;
    for (int i = 0; i < 5; ++i) {
        team += static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
        worm += static_cast<char16_t>(data[10 + 2 * i] | data[11 + 2 * i] << 8);
    }
    const std::uint16_t limitSeed = static_cast<std::uint16_t>(data[20] | data[21] << 8);
    const std::uint16_t placeSeed = static_cast<std::uint16_t>(data[22] | data[23] << 8);
    const std::uint8_t* body = data + 32;
    const std::size_t bodySize = std::min<std::size_t>(size - 32, fileImageLastIndex + 1);

    // Place the bytes at the start or, less often since a scan of the whole image is slow under
    // the sanitizers, against the image's end, where the bounds bite.
    static FileImage imageStore;
    FileImage* const image = &imageStore;
    image->fill(0);
    const bool atEnd = (placeSeed & 7) == 0;
    const std::size_t at = atEnd ? image->size() - bodySize : 0;
    std::memcpy(image->data() + at, body, bodySize);
    // At the start, keys may also stand a little past the file's last byte, whose worm key the
    // search still reads; at the end, among the last candidates, whose steps reach past the
    // image one by one.
    constexpr std::size_t edgeSpan = 32;
    const std::size_t plantAt = atEnd ? image->size() - edgeSpan : 0;
    const std::size_t span = atEnd ? edgeSpan : bodySize + 22;
    plant(*image, data + 24, plantAt, span, team, worm);
    plant(*image, data + 28, plantAt, span, team, worm);
    const std::int32_t lastIndex = !atEnd ? static_cast<std::int32_t>(bodySize) - 1 - limitSeed % 32
                                   : (limitSeed & 1) ? fileImageLastIndex
                                                     : fileImageLastIndex - (limitSeed >> 1) % 64;

    std::optional<std::int32_t> got;
    try {
        got = findTeamRecord(*image, lastIndex, team, worm);
    } catch (const SearchOutOfRange&) {
    }
    if (got != reference(*image, lastIndex, team, worm))
        std::abort();
    if (got && *got > WormNotFound) {
        const std::size_t p = static_cast<std::size_t>(*got - 221);
        for (std::size_t i = 0; i < 5; ++i)
            if ((*image)[p + i] != (team[i] & 0xFF) || (*image)[p + 17 + i] != (worm[i] & 0xFF))
                std::abort();
    }
    return 0;
}
