// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_record_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace tombwright {

namespace {

using Key = std::array<std::uint8_t, keyLength>;

// The last candidate whose every step stays inside the image.
constexpr std::int32_t safeEnd = fileImageLastIndex - wormNameDistance - (keyLength - 1);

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
    for (const auto& step : offsetsAndKeys)
        if (p + step.first > fileImageLastIndex)
            throw SearchOutOfRange("team record search read past the file image");
    bool all = true;
    for (const auto& [offset, key] : offsetsAndKeys)
        all = all && image[static_cast<std::size_t>(p + offset)] == key;
    return all;
}

// The steps of one candidate near the image's end, where a step can reach past index 100000.
// Returns whether all ten bytes agree; sets the outcome to WormNotFound once the team key does.
bool edgeCandidateMatches(const FileImage& image, std::int32_t p, const Key& t, const Key& w,
                          std::int32_t& outcome) {
    constexpr std::int32_t d = wormNameDistance;
    if (!stepMatches(image, p, {{1, t[1]}, {2, t[2]}}) ||
        !stepMatches(image, p, {{3, t[3]}, {4, t[4]}}))
        return false;
    outcome = WormNotFound;
    return stepMatches(image, p, {{d, w[0]}, {d + 1, w[1]}}) &&
           stepMatches(image, p, {{d + 2, w[2]}, {d + 3, w[3]}}) &&
           stepMatches(image, p, {{d + 4, w[4]}});
}

} // namespace

std::int32_t findTeamRecord(const FileImage& image, std::int32_t lastIndex,
                            std::u16string_view teamName, std::u16string_view wormName) {
    const Key t = keyOf(teamName);
    const Key w = keyOf(wormName);
    const std::uint8_t* const bytes = image.data();

    // Candidates whose first byte differs fail the first step, so memchr may jump straight to
    // the next one. Up to safeEnd no step can leave the image, and the steps that all lead to
    // the next candidate when they fail collapse into two comparisons.
    const std::int32_t scanEnd = std::min(lastIndex, fileImageLastIndex);
    std::int32_t outcome = TeamNotFound;
    std::int32_t p = 0;
    for (const std::int32_t end = std::min(scanEnd, safeEnd); p <= end; ++p) {
        const void* hit = std::memchr(bytes + p, t[0], static_cast<std::size_t>(end - p + 1));
        if (hit == nullptr) {
            p = end + 1;
            break;
        }
        p = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - bytes);
        if (std::memcmp(bytes + p + 1, t.data() + 1, keyLength - 1) != 0)
            continue;
        outcome = WormNotFound;
        if (std::memcmp(bytes + p + wormNameDistance, w.data(), keyLength) == 0)
            return p + graveByteDistance + 1;
    }
    for (; p <= scanEnd; ++p)
        if (stepMatches(image, p, {{0, t[0]}}) && edgeCandidateMatches(image, p, t, w, outcome))
            return p + graveByteDistance + 1;
    if (lastIndex > fileImageLastIndex)
        throw SearchOutOfRange("team record search started past the file image");
    return outcome;
}

std::int32_t findTeamRecordAt(const FileImage& image, std::span<const std::int32_t> recordStarts,
                              std::u16string_view teamName, std::u16string_view wormName) {
    const Key t = keyOf(teamName);
    const Key w = keyOf(wormName);
    std::int32_t outcome = TeamNotFound;
    for (const std::int32_t p : recordStarts) {
        if (p < 0 || p > safeEnd)
            throw SearchOutOfRange("team record search read past the file image");
        const std::uint8_t* const at = image.data() + p;
        if (std::memcmp(at, t.data(), keyLength) != 0)
            continue;
        outcome = WormNotFound;
        if (std::memcmp(at + wormNameDistance, w.data(), keyLength) == 0)
            return p + graveByteDistance + 1;
    }
    return outcome;
}

std::int32_t searchTeamFile(const FileImage& image, const TeamFileLayout& layout,
                            std::int32_t lastIndex, std::u16string_view teamName,
                            std::u16string_view wormName) {
    if (layout.recordStarts)
        return findTeamRecordAt(image, *layout.recordStarts, teamName, wormName);
    return findTeamRecord(image, lastIndex, teamName, wormName);
}

} // namespace tombwright
