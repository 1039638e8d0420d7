// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/form1_design.h"

#include "ui/win32/runtime/common_controls.h"

namespace tombwright::ui::win32 {

namespace {

// The kinds of control inside Frame1, each with its class, style and font.
constexpr ControlDesign inFrame(Form1Control id, std::string_view name, const wchar_t* windowClass,
                                DWORD style, const wchar_t* text, TwipsRect place,
                                const FontDesign* font = &form1Font, DWORD extendedStyle = 0) {
    return {static_cast<int>(id), name, windowClass, text, style, extendedStyle, place, true, font};
}

constexpr ControlDesign label(Form1Control id, std::string_view name, const wchar_t* text,
                              TwipsRect place) {
    return inFrame(id, name, WC_STATICW, SS_LEFT | SS_NOPREFIX, text, place);
}

constexpr ControlDesign centredLabel(Form1Control id, std::string_view name, const wchar_t* text,
                                     TwipsRect place, const FontDesign* font = &form1Font) {
    return inFrame(id, name, WC_STATICW, SS_CENTER | SS_NOPREFIX, text, place, font);
}

constexpr ControlDesign textBox(Form1Control id, std::string_view name, const wchar_t* text,
                                TwipsRect place) {
    return inFrame(id, name, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, text, place,
                   &form1Font, WS_EX_CLIENTEDGE);
}

constexpr ControlDesign button(Form1Control id, std::string_view name, const wchar_t* text,
                               TwipsRect place, DWORD state = 0) {
    return inFrame(id, name, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP | state, text, place);
}

} // namespace

const std::array<ControlDesign, form1ControlCount> form1Design{{
    {static_cast<int>(Form1Control::Frame1), "Frame1", WC_BUTTONW, L"", BS_GROUPBOX, 0, frame1Place,
     false, &form1Font},
    centredLabel(Form1Control::Label6, "Label6", L"Tombwright For WWP", {120, 240, 5175, 375},
                 &titleFont),
    centredLabel(Form1Control::Label10, "Label10",
                 L"Program, idea and testing by the Tombwright project", {120, 670, 5175, 400}),
    label(Form1Control::Label7, "Label7", L"Instructions:", {120, 1200, 4935, 255}),
    label(Form1Control::Label8, "Label8",
          L"1. You MUST go into Worms and set the grave of the team you wish to animate to "
          L"something other than one of the default 6 graves! If you attempt to modify a team "
          L"that has one of the 6 defaults selected the team will DISAPPEAR!",
          {120, 1440, 5175, 855}),
    label(Form1Control::Label9, "Label9",
          L"2. After that, just select your team file (backup first!), enter the team name and "
          L"first worm of the team you wish to modify, choose a grave and hit the button!",
          {120, 2280, 5175, 585}),
    centredLabel(Form1Control::Label5, "Label5",
                 L"Disclaimer: Always back up your team file before performing any kind of "
                 L"modification to it! Vantrel will not be held responsible for any damage this "
                 L"program causes!",
                 {120, 4215, 5055, 615}),
    label(Form1Control::Label1, "Label1", L"Team File:", {120, 3060, 975, 255}),
    textBox(Form1Control::Text1, "Text1", L"...", {1080, 3000, 4215, 285}),
    button(Form1Control::Command1, "Command1", L"Change My Grave!", {1815, 4935, 1815, 375},
           WS_DISABLED),
    button(Form1Control::Command2, "Command2", L"Select Team File", {120, 4935, 1695, 375}),
    label(Form1Control::Label2, "Label2", L"Grave:", {120, 3915, 615, 255}),
    inFrame(Form1Control::Combo1, "Combo1", WC_COMBOBOXW,
            CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT |
                WS_VSCROLL | WS_TABSTOP,
            L"", {840, 3855, 4455, 300}, &graveListFont),
    label(Form1Control::Label3, "Label3", L"Team Name (Case Matters):", {120, 3345, 2535, 255}),
    textBox(Form1Control::Text2, "Text2", L"", {2640, 3285, 2655, 285}),
    label(Form1Control::Label4, "Label4", L"First Worm's Name:", {120, 3630, 2415, 255}),
    textBox(Form1Control::Text3, "Text3", L"", {1920, 3570, 3375, 285}),
    button(Form1Control::Command3, "Command3", L"Exit Tombwright", {3630, 4935, 1695, 375}),
    {static_cast<int>(Form1Control::stat1),
     "stat1",
     STATUSCLASSNAMEW,
     L"",
     SBARS_SIZEGRIP,
     0,
     {0, 5370, 5415, 255},
     false,
     nullptr},
}};

std::optional<Form1Control> form1ControlNamed(std::string_view name) {
    for (const ControlDesign& design : form1Design)
        if (design.name == name)
            return static_cast<Form1Control>(design.id);
    return std::nullopt;
}

const ControlDesign& designOf(Form1Control control) {
    for (const ControlDesign& design : form1Design)
        if (design.id == static_cast<int>(control))
            return design;
    return form1Design.front();
}

} // namespace tombwright::ui::win32
