// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file_layout.h"

#include "engine/team_record_search.h"

#include <algorithm>
#include <string_view>

namespace tombwright {

namespace {

using namespace std::string_view_literals;

// Works out which format a loaded team file has, where its records start, and whether a grave byte
// may be overwritten. readTeamFileLayout picks the format by signature and walks the records only
// for a wgt file. The search can then look at those starts alone, and graveRefusal judges the byte
// it found against the same layout.
constexpr auto wgtSignature = "WGT\0"sv;
// The sv suffix keeps the written zero, so each signature is four bytes long.
constexpr auto wwpSignature = "WWP\0"sv;
constexpr std::size_t teamCountAt = 5;
constexpr std::uint64_t wgtFirstRecordAt = 11;
constexpr std::uint64_t wgtRecordSize = 2032;
// A custom grave picture's file name, palette and 24 x 32 picture.
constexpr std::uint64_t customGraveBlockSize = 32 + 1024 + 768;
constexpr std::uint8_t customGraveFrom = 0x80;
// The six gravestones.
constexpr std::uint8_t lastDefaultGrave = 0x05;

bool startsWith(const FileImage& image, std::uint64_t size, std::string_view signature) {
    // The image is zero past the file's end, so without the size check a three-byte file "WGT"
    // would match.
    return size >= signature.size() &&
           std::equal(signature.begin(), signature.end(), image.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

TeamFileFormat formatOf(const FileImage& image, std::uint64_t size) {
    if (startsWith(image, size, wgtSignature))
        return TeamFileFormat::wgt;
    if (startsWith(image, size, wwpSignature))
        return TeamFileFormat::wwp;
    return TeamFileFormat::other;
}

// A record's size depends on its own grave byte, so every record must reach that far before
// the next one can be found.
std::optional<std::vector<std::int32_t>> walkWgtRecords(const FileImage& image,
                                                        std::uint64_t size) {
    if (size < wgtFirstRecordAt || size > image.size())
        return std::nullopt;
    const std::size_t count = image[teamCountAt];
    std::vector<std::int32_t> starts;
    starts.reserve(count);
    std::uint64_t at = wgtFirstRecordAt;
    for (std::size_t i = 0; i < count; ++i) {
        // The grave byte must lie inside the file, because it decides where the next record
        // starts.
        if (at + graveByteDistance >= size)
            return std::nullopt;
        starts.push_back(static_cast<std::int32_t>(at));
        const bool custom =
            image[static_cast<std::size_t>(at + graveByteDistance)] >= customGraveFrom;
        // A custom grave adds 32 + 1024 + 768 = 1824 bytes: if the first record has one, the
        // second starts at 11 + 2032 + 1824 = 3867, otherwise at 2043.
        at += wgtRecordSize + (custom ? customGraveBlockSize : 0);
    }
    // Trailing bytes or a last record cut short void the whole walk. A count of 0 in an 11-byte
    // file passes and gives an empty list, not nullopt.
    if (at != size)
        return std::nullopt;
    return starts;
}

} // namespace

TeamFileLayout readTeamFileLayout(const FileImage& image, std::uint64_t size) {
    TeamFileLayout layout{formatOf(image, size), std::nullopt};
    if (layout.format == TeamFileFormat::wgt)
        layout.recordStarts = walkWgtRecords(image, size);
    return layout;
}

GraveRefusal graveRefusal(const TeamFileLayout& layout, const FileImage& image, std::uint64_t size,
                          std::uint64_t graveOffset) {
    if (graveOffset >= size || graveOffset >= image.size())
        return GraveRefusal::none;
    const std::uint8_t grave = image[static_cast<std::size_t>(graveOffset)];
    // Only the format counts here, so a wgt file whose walk failed is still refused.
    if (layout.format == TeamFileFormat::wgt && grave >= customGraveFrom)
        return GraveRefusal::customGrave;
    if (layout.format == TeamFileFormat::wwp && grave <= lastDefaultGrave)
        return GraveRefusal::defaultGrave;
    return GraveRefusal::none;
}

} // namespace tombwright
