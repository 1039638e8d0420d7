// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/design_table.h"

#include <array>
#include <optional>
#include <string_view>
#include <windows.h>

// Form1's design: the window, its fonts and colours, and every control with its place in twips.
namespace tombwright::ui::win32 {

// Control ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and
// Escape.
enum class Form1Control : int {
    Frame1 = 100,
    Label6,
    Label10,
    Label7,
    Label8,
    Label9,
    Label5,
    Label1,
    Text1,
    Command1,
    Command2,
    Label2,
    Combo1,
    Label3,
    Text2,
    Label4,
    Text3,
    Command3,
    stat1,
};

inline constexpr const wchar_t* form1Caption = L"Tombwright - WWP";
inline constexpr int form1ClientWidthTwips = 5415;
inline constexpr int form1ClientHeightTwips = 5625;
inline constexpr TwipsRect frame1Place{0, -60, 5415, 5415};

inline constexpr FontDesign form1Font{L"Verdana", 8.25, false};
inline constexpr FontDesign titleFont{L"Verdana", 15.75, true};
inline constexpr FontDesign graveListFont{L"Verdana", 6.75, false};

// Text boxes and the grave list.
inline constexpr COLORREF fieldTextColour = RGB(224, 224, 224);
inline constexpr COLORREF fieldBackColour = RGB(0, 0, 0);

inline constexpr std::size_t form1ControlCount = 19;

// In creation order, which is also the order of Tab and the order in which a screen reader
// looks for a field's name: each field directly follows its label.
extern const std::array<ControlDesign, form1ControlCount> form1Design;

const ControlDesign& designOf(Form1Control control);

// The control that bears this name in the window design, the name the engine knows it by.
std::optional<Form1Control> form1ControlNamed(std::string_view name);

// Combo1's place is its closed field; the list it drops down reaches this far below it.
inline constexpr int graveListDropDownTwips = 3000;

} // namespace tombwright::ui::win32
