#include "graves/grave_list.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tombwright {
namespace {

std::string utf8(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

TEST(GraveList, EveryCodeEqualsItsIndexAndLeadsItsTextInHexadecimal) {
    for (std::size_t i = 0; i < graveList.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(graveList[i].code, static_cast<std::int32_t>(i));
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02X - ", static_cast<unsigned>(i));
        const std::string text = utf8(graveList[i].displayText);
        EXPECT_TRUE(text.starts_with(prefix)) << text;
        EXPECT_GE(text.size(), 10u);
        EXPECT_LE(text.size(), 50u);
    }
}

TEST(GraveList, NamesAreLetterForLetter) {
    const std::vector<std::pair<std::size_t, std::u16string_view>> telling = {
        {0x00, u"00 - Gravestone 1"},
        {0x05, u"05 - Gravestone 6"},
        {0x0A, u"0A - Down Arrow (Purple)"},
        {0x18, u"18 - \"X\" Mark (Red)"},
        {0x1D, u"1D - \"X\" Mark (Cyan)"},
        {0x20, u"20 - Mine (Red) (On)"},
        {0x34, u"34 - Clustlet"},
        {0x37, u"37 - Tamborine"},
        {0x3B, u"3B - Sheep"},
        {0x40, u"40 - Drill"},
        {0x5C, u"5C - UXB (Time Bomb from Missions)"},
        {0x67, u"67 - Fallout Jolly Roger (Sudden Death Background)"},
        {0x6E, u"6E - Oil Drum 4 (Ready to Burst)"},
        {0x7A, u"7A - Petrol Flame 6 (Smallest)"},
        {0x7F, u"7F - Flame 5 (Smallest)"},
    };
    for (const auto& [index, text] : telling)
        EXPECT_EQ(graveList.at(index).displayText, text);
}

TEST(GraveList, TextsAreDistinctAndPlainAscii) {
    std::set<std::u16string_view> seen;
    for (const GraveEntry& entry : graveList) {
        EXPECT_TRUE(seen.insert(entry.displayText).second) << utf8(entry.displayText);
        for (const char16_t c : entry.displayText)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << utf8(entry.displayText);
    }
}

} // namespace
} // namespace tombwright
