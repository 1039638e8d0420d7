// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/team_files.h"

#include <algorithm>
#include <stdexcept>

namespace tombwright::testing {

namespace {

constexpr std::size_t nameField = 17;
// Eight worm names of 17 bytes run from 17 to 152. A ninth would start at 153 and run into the
// sound bank at 154, hence the limit in record().
constexpr std::size_t wormsAt = 17;
constexpr std::size_t soundBankAt = 154;
constexpr std::size_t fanfareAt = 187;
constexpr std::size_t graveAt = 220;
constexpr std::size_t customGraveBlock = 32 + 1024 + 768; // file name, palette, picture
constexpr std::size_t wgtFirstRecordAt = 11;
constexpr std::size_t wgtRecordSize = 2032;
constexpr std::size_t wwpHeaderSize = 848;

// Writes the text alone and no ending zero: a shorter name is padded only because the record
// starts out as zeros. Unlike putName it never lengthens `bytes`, so the field must already lie
// inside.
void putField(Bytes& bytes, std::size_t at, const std::string& text, std::size_t field) {
    if (text.size() > field)
        throw std::invalid_argument("a name longer than its field");
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::size_t recordSize(const GameTeam& team) {
    // A plain record is 2032 bytes; a grave of 0x80 or more adds 1824, making 3856.
    return wgtRecordSize + (team.grave >= 0x80 ? customGraveBlock : 0);
}

// One record of `size` bytes: the names and the grave where the games keep them, and after the
// grave what a played team holds there: small counters, and a custom grave's picture block.
Bytes record(const GameTeam& team, std::size_t size) {
    if (team.worms.size() > 8)
        throw std::invalid_argument("a team of more than eight worms");
    Bytes bytes(size, 0);
    putField(bytes, 0, team.name, nameField);
    for (std::size_t i = 0; i < team.worms.size(); ++i)
        putField(bytes, wormsAt + i * nameField, team.worms[i], nameField);
    putField(bytes, soundBankAt, "English", 32);
    putField(bytes, fanfareAt, "Default", 32);
    bytes[graveAt] = team.grave;
    std::size_t at = graveAt + 1;
    // The block starts at 221 and needs 2045 bytes in all. A record of a fixed smaller size keeps
    // its custom grave byte but goes without the picture.
    if (team.grave >= 0x80 && size >= at + customGraveBlock) {
        putField(bytes, at, "Tombstone.bmp", 32);
        for (std::size_t i = 32; i < customGraveBlock; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(i * 37);
        at += customGraveBlock;
    }
    // Mostly zeros, with a value at every seventh index: in a plain record 221 to 223 are 0 and
    // 224 holds 224 % 23, which is 17.
    for (std::size_t i = at; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 7 == 0 ? i % 23 : 0);
    return bytes;
}

Bytes header(std::size_t size, const char* signature, std::size_t teams) {
    // The count is kept in one byte, where 256 would turn into 0.
    if (teams > 255)
        throw std::invalid_argument("more teams than one byte counts");
    Bytes bytes(size, 0);
    // Copies four characters, the zero after the three letters included, so `signature` must have
    // that many.
    std::copy(signature, signature + 4, bytes.begin());
    bytes[5] = static_cast<std::uint8_t>(teams);
    return bytes;
}

} // namespace

void putName(Bytes& bytes, std::size_t offset, std::u16string_view name) {
    // A name that runs past the end lengthens the file, with zeros in any gap before it.
    if (bytes.size() < offset + name.size())
        bytes.resize(offset + name.size());
    // Keeps the low byte of each unit, so U+00E9 becomes E9; a character above U+00FF loses its
    // high byte.
    for (std::size_t i = 0; i < name.size(); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(name[i] & 0xFF);
}

Bytes withName(Bytes bytes, std::size_t offset, std::u16string_view name) {
    putName(bytes, offset, name);
    return bytes;
}

// Takes its bytes by value, so the caller's file stays as it was and can serve as the input and
// the base of several expected results.
Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t byte) {
    if (bytes.size() <= offset)
        bytes.resize(offset + 1, 0);
    bytes[offset] = byte;
    return bytes;
}

Bytes teamFile(std::size_t size, std::size_t teamAt, std::u16string_view team,
               std::u16string_view worm) {
    Bytes bytes(size);
    // A file shifted or written back in the wrong place shows, as uniform filler would not.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(1 + i % 13);
    // The names go over the filler, the worm last: a team name longer than 17 bytes would have its
    // end overwritten.
    putName(bytes, teamAt, team);
    putName(bytes, teamAt + 17, worm);
    return bytes;
}

Bytes wgtTeamFile(std::span<const GameTeam> teams) {
    Bytes bytes = header(wgtFirstRecordAt, "WGT\0", teams.size());
    for (const GameTeam& team : teams) {
        const Bytes one = record(team, recordSize(team));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Records differ in length, so the earlier ones are added up. For graves 0x03, 0x80 and 0x81 the
// records start at 11, 2043 and 5899. An index equal to the number of teams gives the end of the
// file.
std::size_t wgtRecordAt(std::span<const GameTeam> teams, std::size_t index) {
    std::size_t at = wgtFirstRecordAt;
    for (std::size_t i = 0; i < index; ++i)
        at += recordSize(teams[i]);
    return at;
}

Bytes wwpTeamFile(std::span<const GameTeam> teams) {
    Bytes bytes = header(wwpHeaderSize, "WWP\0", teams.size());
    for (const GameTeam& team : teams) {
        // Every record has the same size here, custom grave or not, which is why wwpRecordAt can
        // multiply and needs no teams.
        const Bytes one = record(team, wwpTestRecordSize);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

std::size_t wwpRecordAt(std::size_t index) {
    return wwpHeaderSize + index * wwpTestRecordSize;
}

} // namespace tombwright::testing
