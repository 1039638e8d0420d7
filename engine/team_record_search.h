// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_image.h"
#include "engine/team_file_layout.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tombwright {

inline constexpr std::int32_t TeamNotFound = 0;
inline constexpr std::int32_t WormNotFound = 1;

// Distances from the first byte of the team name within a team record.
inline constexpr std::int32_t wormNameDistance = 17;
inline constexpr std::int32_t graveByteDistance = 220;
inline constexpr std::size_t keyLength = 5;

// Raised when a candidate's next comparison would read outside the file image.
class SearchOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Scans image indices 0 to lastIndex for the first place where the first five characters of
// teamName stand with the first five of wormName 17 bytes on, comparing the low byte of each
// UTF-16 code unit. Returns TeamNotFound, WormNotFound (the team key was seen somewhere) or the
// 1-based file position of the grave byte (p + 221). Both names must hold five code units.
// Throws SearchOutOfRange when a step would read past index 100000.
std::int32_t findTeamRecord(const FileImage& image, std::int32_t lastIndex,
                            std::u16string_view teamName, std::u16string_view wormName);

// As findTeamRecord, but a team name may start only at the given record starts, taken in their
// order: keys that stand elsewhere, inside a worm list or a picture, are never a team.
std::int32_t findTeamRecordAt(const FileImage& image, std::span<const std::int32_t> recordStarts,
                              std::u16string_view teamName, std::u16string_view wormName);

// The search of a run: at the record starts of a file whose layout gives them, else the scan of
// findTeamRecord up to lastIndex.
std::int32_t searchTeamFile(const FileImage& image, const TeamFileLayout& layout,
                            std::int32_t lastIndex, std::u16string_view teamName,
                            std::u16string_view wormName);

} // namespace tombwright
