#include "team_record_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace tombwright {

namespace {

using Key = std::array<std::uint8_t, keyLength>;

Key keyOf(std::u16string_view name) {
    Key key{};
    for (std::size_t i = 0; i < keyLength; ++i)
        key[i] = static_cast<std::uint8_t>(name.at(i) & 0xFF);
    return key;
}

// One step of the scan: every index is bounds-checked before any byte is compared, so a step
// that reaches past the image fails even when a byte inside it already differs.
bool stepMatches(const FileImage& image, std::int32_t p,
                 std::initializer_list<std::pair<std::int32_t, std::uint8_t>> offsetsAndKeys) {
    for (const auto& [offset, key] : offsetsAndKeys) {
        (void)key;
        if (p + offset > fileImageLastIndex)
            throw SearchOutOfRange("team record search read past the file image");
    }
    bool all = true;
    for (const auto& [offset, key] : offsetsAndKeys)
        all = all && image[static_cast<std::size_t>(p + offset)] == key;
    return all;
}

} // namespace

std::int32_t findTeamRecord(const FileImage& image, std::int32_t lastIndex,
                            std::u16string_view teamName, std::u16string_view wormName) {
    const Key t = keyOf(teamName);
    const Key w = keyOf(wormName);
    constexpr std::int32_t d = wormNameDistance;

    std::int32_t outcome = TeamNotFound;
    // Positions whose first byte differs fail the first step and are passed over, so memchr may
    // jump straight to the next candidate; the image never ends before the last index does.
    const std::int32_t scanEnd = std::min(lastIndex, fileImageLastIndex);
    for (std::int32_t p = 0; p <= scanEnd; ++p) {
        const void* hit = std::memchr(image.data() + p, t[0], static_cast<std::size_t>(scanEnd - p + 1));
        if (hit == nullptr)
            break;
        p = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - image.data());
        if (!stepMatches(image, p, {{1, t[1]}, {2, t[2]}}))
            continue;
        if (!stepMatches(image, p, {{3, t[3]}, {4, t[4]}}))
            continue;
        outcome = WormNotFound;
        if (!stepMatches(image, p, {{d, w[0]}, {d + 1, w[1]}}))
            continue;
        if (!stepMatches(image, p, {{d + 2, w[2]}, {d + 3, w[3]}}))
            continue;
        if (!stepMatches(image, p, {{d + 4, w[4]}}))
            continue;
        return p + graveByteDistance + 1;
    }
    if (lastIndex > fileImageLastIndex)
        throw SearchOutOfRange("team record search started past the file image");
    return outcome;
}

} // namespace tombwright
