// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// Where the two windows' controls are designed to sit, in twips. Each front end's tests hold
// its windows to these figures, so the two front ends cannot drift apart. A control inside
// Frame1 counts from the frame's top-left corner.
namespace tombwright::testing {

inline constexpr int twipsPerPixel = 15; // at 96 dots per inch

struct DesignedPlace {
    const char* control;
    int left;
    int top;
    int width;
    int height;
};

// Frame1, the controls inside it in creation order, and the status bar under it.
inline constexpr std::array<DesignedPlace, 19> form1Places{{
    {"Frame1", 0, -60, 5415, 5415},      {"Label6", 120, 240, 5175, 375},
    {"Label10", 120, 670, 5175, 400},    {"Label7", 120, 1200, 4935, 255},
    {"Label8", 120, 1440, 5175, 855},    {"Label9", 120, 2280, 5175, 585},
    {"Label1", 120, 3060, 975, 255},     {"Text1", 1080, 3000, 4215, 285},
    {"Label3", 120, 3345, 2535, 255},    {"Text2", 2640, 3285, 2655, 285},
    {"Label4", 120, 3630, 2415, 255},    {"Text3", 1920, 3570, 3375, 285},
    {"Label2", 120, 3915, 615, 255},     {"Combo1", 840, 3855, 4455, 300},
    {"Label5", 120, 4215, 5055, 615},    {"Command2", 120, 4935, 1695, 375},
    {"Command1", 1815, 4935, 1815, 375}, {"Command3", 3630, 4935, 1695, 375},
    {"stat1", 0, 5370, 5415, 255},
}};

// The chooser's controls in tab order.
inline constexpr std::array<DesignedPlace, 5> openDialogPlaces{{
    {"File1", 2280, 0, 2295, 3210},
    {"Dir1", 0, 0, 2295, 2790},
    {"Command1", 0, 3240, 2295, 375},
    {"Command2", 2280, 3240, 2265, 375},
    {"Drive1", 0, 2880, 2295, 315},
}};

template <std::size_t size>
const DesignedPlace& placeOf(const std::array<DesignedPlace, size>& places,
                             std::string_view control) {
    const auto found = std::find_if(places.begin(), places.end(), [control](const auto& place) {
        return control == place.control;
    });
    if (found == places.end()) {
        throw std::out_of_range("no designed place for " + std::string(control));
    }
    return *found;
}

} // namespace tombwright::testing
