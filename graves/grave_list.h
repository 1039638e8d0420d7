// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tombwright {

// Holds the table of graves as compile-time data, each row pairing a code with the text shown for
// it, and proves the table sound while the program compiles. The constexpr functions below the
// table each test one property, and the static_asserts at the end run them over graveList, so a
// bad edit stops the build and never reaches a run. Since a code equals its row's index, one can
// stand for the other without a search.
struct GraveEntry {
    // Signed and wider than a byte, so a value must be range-checked before it serves as an index,
    // as textLeadsWithItsCode does.
    std::int32_t code;               // the byte the game keeps in the team record
    // A view that owns nothing. The rows point at string literals, which live as long as the
    // program, so copies of an entry stay valid.
    std::u16string_view displayText; // "7F - Flame 5 (Smallest)"
};

// The graves offered in Combo1, in code order. Its size comes from its rows; the checks below
// refuse to compile a table with a row missing, doubled or out of place.
inline constexpr auto graveList = std::to_array<GraveEntry>({
    {0x00, u"00 - Gravestone 1"},
    {0x01, u"01 - Gravestone 2"},
    {0x02, u"02 - Gravestone 3"},
    {0x03, u"03 - Gravestone 4"},
    {0x04, u"04 - Gravestone 5"},
    {0x05, u"05 - Gravestone 6"},
    {0x06, u"06 - Down Arrow (Red)"},
    {0x07, u"07 - Down Arrow (Blue)"},
    {0x08, u"08 - Down Arrow (Green)"},
    {0x09, u"09 - Down Arrow (Yellow)"},
    {0x0A, u"0A - Down Arrow (Purple)"},
    {0x0B, u"0B - Down Arrow (Cyan)"},
    {0x0C, u"0C - Select Arrows (Red)"},
    {0x0D, u"0D - Select Arrows (Blue)"},
    {0x0E, u"0E - Select Arrows (Green)"},
    {0x0F, u"0F - Select Arrows (Yellow)"},
    {0x10, u"10 - Select Arrows (Purple)"},
    {0x11, u"11 - Select Arrows (Cyan)"},
    {0x12, u"12 - Pointing Arrow (Red)"},
    {0x13, u"13 - Pointing Arrow (Blue)"},
    {0x14, u"14 - Pointing Arrow (Green)"},
    {0x15, u"15 - Pointing Arrow (Yellow)"},
    {0x16, u"16 - Pointing Arrow (Purple)"},
    {0x17, u"17 - Pointing Arrow (Cyan)"},
    {0x18, u"18 - \"X\" Mark (Red)"},
    {0x19, u"19 - \"X\" Mark (Blue)"},
    {0x1A, u"1A - \"X\" Mark (Green)"},
    {0x1B, u"1B - \"X\" Mark (Yellow)"},
    {0x1C, u"1C - \"X\" Mark (Purple)"},
    {0x1D, u"1D - \"X\" Mark (Cyan)"},
    {0x1E, u"1E - Crate Pointer Arrow"},
    {0x1F, u"1F - Mine (On)"},
    {0x20, u"20 - Mine (Red) (On)"},
    {0x21, u"21 - Mine (Blue) (On)"},
    {0x22, u"22 - Mine (Green) (On)"},
    {0x23, u"23 - Mine (Yellow) (On)"},
    {0x24, u"24 - Mine (Purple) (On)"},
    {0x25, u"25 - Mine (Cyan) (On)"},
    {0x26, u"26 - Mine (Off)"},
    {0x27, u"27 - Mine (Red) (Off)"},
    {0x28, u"28 - Mine (Blue) (Off)"},
    {0x29, u"29 - Mine (Green) (Off)"},
    {0x2A, u"2A - Mine (Yellow) (Off)"},
    {0x2B, u"2B - Mine (Purple) (Off)"},
    {0x2C, u"2C - Mine (Cyan) (Off)"},
    {0x2D, u"2D - Longbow Arrow"},
    {0x2E, u"2E - Bazooka"},
    {0x2F, u"2F - Magic Bullet"},
    {0x30, u"30 - Grenade"},
    {0x31, u"31 - Banana Bomb"},
    {0x32, u"32 - Mortar"},
    {0x33, u"33 - Cluster Bomb"},
    {0x34, u"34 - Clustlet"},
    {0x35, u"35 - Petrol Bomb"},
    {0x36, u"36 - Holy Hand Grenade"},
    {0x37, u"37 - Tamborine"},
    {0x38, u"38 - Homing Missile (Blue)"},
    {0x39, u"39 - Homing Missile (Red)"},
    {0x3A, u"3A - Air Strike Missile (Red)"},
    {0x3B, u"3B - Sheep"},
    {0x3C, u"3C - Carpet (Large)"},
    {0x3D, u"3D - French Sheep"},
    {0x3E, u"3E - Sheep (From Launcher)"},
    {0x3F, u"3F - Meteorite"},
    {0x40, u"40 - Drill"},
    {0x41, u"41 - Rope Tip"},
    {0x42, u"42 - Rope Cuff"},
    {0x43, u"43 - Phone Icon"},
    {0x44, u"44 - MB Bomb"},
    {0x45, u"45 - Letter (Back)"},
    {0x46, u"46 - Letter (Front)"},
    {0x47, u"47 - Ming Vase"},
    {0x48, u"48 - Vase Shard 1"},
    {0x49, u"49 - Vase Shard 2"},
    {0x4A, u"4A - Vase Shard 3"},
    {0x4B, u"4B - Dynamite"},
    {0x4C, u"4C - Dragonball Hit (No Loop)"},
    {0x4D, u"4D - Kamikaze Hit (No Loop)"},
    {0x4E, u"4E - Baseball Bat Hit (No Loop)"},
    {0x4F, u"4F - Concrete Donkey"},
    {0x50, u"50 - Dragonball"},
    {0x51, u"51 - Spinning Flame"},
    {0x52, u"52 - Blue Jet"},
    {0x53, u"53 - Green Jet"},
    {0x54, u"54 - Red Jet"},
    {0x55, u"55 - Flying Postbox"},
    {0x56, u"56 - Sheep Truck"},
    {0x57, u"57 - Carpet Truck"},
    {0x58, u"58 - Target"},
    {0x59, u"59 - Critical Target"},
    {0x5A, u"5A - Granny Target"},
    {0x5B, u"5B - Critical Granny Target"},
    {0x5C, u"5C - UXB (Time Bomb from Missions)"},
    {0x5D, u"5D - Weapon Crate"},
    {0x5E, u"5E - Health Crate"},
    {0x5F, u"5F - Utility Crate"},
    {0x60, u"60 - Weapon Crate On Parachute"},
    {0x61, u"61 - Health Crate On Parachute"},
    {0x62, u"62 - Utility Crate On Parachute"},
    {0x63, u"63 - Donor Card"},
    {0x64, u"64 - Critical Health Crate"},
    {0x65, u"65 - Critical Weapon Crate"},
    {0x66, u"66 - Critical Utility Crate"},
    {0x67, u"67 - Fallout Jolly Roger (Sudden Death Background)"},
    {0x68, u"68 - Weapon Crate Teleport In"},
    {0x69, u"69 - Health Crate Teleport In"},
    {0x6A, u"6A - Utility Crate Teleport In"},
    {0x6B, u"6B - Oil Drum 1 (Normal)"},
    {0x6C, u"6C - Oil Drum 2"},
    {0x6D, u"6D - Oil Drum 3"},
    {0x6E, u"6E - Oil Drum 4 (Ready to Burst)"},
    {0x6F, u"6F - Uzi Hit"},
    {0x70, u"70 - Uzi Case"},
    {0x71, u"71 - Shotgun Hit"},
    {0x72, u"72 - Shotgun Case"},
    {0x73, u"73 - Worm Hit (Pink)"},
    {0x74, u"74 - Worm Hit (Red)"},
    {0x75, u"75 - Petrol Flame 1 (Largest)"},
    {0x76, u"76 - Petrol Flame 2"},
    {0x77, u"77 - Petrol Flame 3"},
    {0x78, u"78 - Petrol Flame 4"},
    {0x79, u"79 - Petrol Flame 5"},
    {0x7A, u"7A - Petrol Flame 6 (Smallest)"},
    {0x7B, u"7B - Flame 1 (Largest)"},
    {0x7C, u"7C - Flame 2"},
    {0x7D, u"7D - Flame 3"},
    {0x7E, u"7E - Flame 4"},
    {0x7F, u"7F - Flame 5 (Smallest)"},
});

// Follows the rows, because std::to_array deduces the array's size. Adding or removing a row
// therefore also trips the assert on 128 below.
inline constexpr std::size_t graveCount = graveList.size();

// Whether `entry`'s text starts with its code as two upper-case hexadecimal digits and " - ",
// the one place where the user sees the code: "0A - Down Arrow (Purple)".
constexpr bool textLeadsWithItsCode(const GraveEntry& entry) {
    // Indexed by one hexadecimal digit, 0 to 15, so position 10 holds the letter A.
    constexpr std::u16string_view digits = u"0123456789ABCDEF";
    const std::u16string_view text = entry.displayText;
    // The order of these tests matters. The range test comes first because a negative code cast to
    // size_t would index far outside `digits`, and the length test comes before text[0] and
    // text[1] are read. For 0x7F, which is 127, 127 / 16 is 7 and 127 % 16 is 15, so the text must
    // start with "7F".
    return entry.code >= 0 && entry.code <= 0xFF && text.size() >= 5 &&
           text[0] == digits[static_cast<std::size_t>(entry.code) / 16] &&
           text[1] == digits[static_cast<std::size_t>(entry.code) % 16] &&
           text.substr(2, 3) == u" - ";
}

// Whether each entry's code equals its index.
template <std::size_t size>
constexpr bool codesAreIndices(const std::array<GraveEntry, size>& entries) {
    // One comparison per row is enough. Were the row for 05 left out, 06 would stand at index 5
    // and fail there; a doubled or swapped row fails the same way.
    for (std::size_t i = 0; i < size; ++i) {
        // The index is cast to the code's signed type, so a negative code is compared as it is and
        // not converted to a large unsigned number.
        if (entries[i].code != static_cast<std::int32_t>(i)) {
            return false;
        }
    }
    return true;
}

// Whether no two entries read alike, so the user can tell every grave apart.
template <std::size_t size>
constexpr bool textsAreDistinct(const std::array<GraveEntry, size>& entries) {
    // Starting j at i + 1 compares each pair once and no entry with itself: 128 rows make 128 *
    // 127 / 2 = 8128 comparisons, all done by the compiler.
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = i + 1; j < size; ++j) {
            // Compares the characters, not the pointers, and the code prefix counts as part of the
            // text: "30 - Grenade" and "31 - Grenade" would pass as different.
            if (entries[i].displayText == entries[j].displayText) {
                return false;
            }
        }
    }
    return true;
}

// Printable ASCII, 10 to 50 characters: what the list and the success message are sized for.
constexpr bool textFitsTheList(const GraveEntry& entry) {
    // Both bounds are inclusive and both are reached: "3B - Sheep" has 10 characters and the text
    // of 67 has exactly 50, so that one cannot grow by a letter. The character test admits 0x20 to
    // 0x7E, which leaves out control characters and DEL. Each such character is one UTF-16 unit,
    // so size() is the number of characters.
    const std::u16string_view text = entry.displayText;
    return text.size() >= 10 && text.size() <= 50 &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
}

// Codes 00 to 7F, each once: every code fits the one byte that a run writes.
static_assert(graveCount == 128, "the game has 128 graves, codes 00 to 7F");
// On its own this would accept a table cut short at the end, since the remaining rows still match
// their indices. The count of 128 above closes that gap.
static_assert(codesAreIndices(graveList), "a grave is missing, doubled or out of code order");
// The function is called during compilation, so it must stay constexpr, as must whatever it calls.
static_assert(std::all_of(graveList.begin(), graveList.end(), textLeadsWithItsCode),
              "a grave's text does not start with its code in hexadecimal and \" - \"");
static_assert(std::all_of(graveList.begin(), graveList.end(), textFitsTheList),
              "a grave's text is not 10 to 50 printable ASCII characters");
static_assert(textsAreDistinct(graveList), "two graves read alike");

} // namespace tombwright
