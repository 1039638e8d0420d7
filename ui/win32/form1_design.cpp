// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/form1_design.h"

namespace tombwright::ui::win32 {

namespace {

// Holds Form1's controls as one constant table and looks entries up by name or by id. Two presets
// supply the font and the origin, and their builder calls turn each row into a ControlDesign while
// compiling. Both lookups walk the table and compare fields, so they don't depend on a row's
// position.
constexpr ControlKinds onForm{&form1Font, false};
// Places under this preset count from the frame's corner: Text1 at {1080, 3000} with the frame at
// {0, -60} lands 1080 twips across and 2940 down in the form.
constexpr ControlKinds inFrame{&form1Font, true};

} // namespace

// withFont returns a changed copy, so the title and grave list fonts touch one row each and
// inFrame keeps form1Font. Frame1 is built with onForm because its place is itself the frame's
// origin. stat1 has a null font, which keeps the status bar's own.
const std::array<ControlDesign, form1ControlCount> form1Design{{
    onForm.control(Form1Control::Frame1, "Frame1", WC_BUTTONW, BS_GROUPBOX, L"", frame1Place),
    inFrame.withFont(&titleFont)
        .centredLabel(Form1Control::Label6, "Label6", L"Tombwright For WWP", {120, 240, 5175, 375}),
    inFrame.centredLabel(Form1Control::Label10, "Label10",
                         L"Program, idea and testing by the Tombwright project",
                         {120, 670, 5175, 400}),
    inFrame.label(Form1Control::Label7, "Label7", L"Instructions:", {120, 1200, 4935, 255}),
    inFrame.label(
        Form1Control::Label8, "Label8",
        L"1. You MUST go into Worms and set the grave of the team you wish to animate to "
        L"something other than one of the default 6 graves! If you attempt to modify a team "
        L"that has one of the 6 defaults selected the team will DISAPPEAR!",
        {120, 1440, 5175, 855}),
    inFrame.label(
        Form1Control::Label9, "Label9",
        L"2. After that, just select your team file (backup first!), enter the team name and "
        L"first worm of the team you wish to modify, choose a grave and hit the button!",
        {120, 2280, 5175, 585}),
    inFrame.centredLabel(
        Form1Control::Label5, "Label5",
        L"Disclaimer: Always back up your team file before performing any kind of "
        L"modification to it! Vantrel will not be held responsible for any damage this "
        L"program causes!",
        {120, 4215, 5055, 615}),
    inFrame.label(Form1Control::Label1, "Label1", L"Team File:", {120, 3060, 975, 255}),
    inFrame.textBox(Form1Control::Text1, "Text1", L"...", {1080, 3000, 4215, 285}),
    inFrame.button(Form1Control::Command1, "Command1", L"Change My Grave!", {1815, 4935, 1815, 375},
                   WS_DISABLED),
    inFrame.button(Form1Control::Command2, "Command2", L"Select Team File", {120, 4935, 1695, 375}),
    inFrame.label(Form1Control::Label2, "Label2", L"Grave:", {120, 3915, 615, 255}),
    inFrame.withFont(&graveListFont)
        .control(Form1Control::Combo1, "Combo1", WC_COMBOBOXW,
                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT |
                     WS_VSCROLL | WS_TABSTOP,
                 L"", {840, 3855, 4455, 300}),
    inFrame.label(Form1Control::Label3, "Label3", L"Team Name (Case Matters):",
                  {120, 3345, 2535, 255}),
    inFrame.textBox(Form1Control::Text2, "Text2", L"", {2640, 3285, 2655, 285}),
    inFrame.label(Form1Control::Label4, "Label4", L"First Worm's Name:", {120, 3630, 2415, 255}),
    inFrame.textBox(Form1Control::Text3, "Text3", L"", {1920, 3570, 3375, 285}),
    inFrame.button(Form1Control::Command3, "Command3", L"Exit Tombwright", {3630, 4935, 1695, 375}),
    onForm.withFont(nullptr).control(Form1Control::stat1, "stat1", STATUSCLASSNAMEW, SBARS_SIZEGRIP,
                                     L"", {0, 5370, 5415, 255}),
}};

// The comparison is exact and case matters: "Text1" gives Form1Control::Text1, while "text1" gives
// nullopt. The id stored in the row is cast back to the enum it was built from.
std::optional<Form1Control> form1ControlNamed(std::string_view name) {
    for (const ControlDesign& design : form1Design)
        if (design.name == name)
            return static_cast<Form1Control>(design.id);
    return std::nullopt;
}

// An id without a row yields the first entry, Frame1's, so the reference returned is valid for any
// argument.
const ControlDesign& designOf(Form1Control control) {
    for (const ControlDesign& design : form1Design)
        if (design.id == static_cast<int>(control))
            return design;
    return form1Design.front();
}

} // namespace tombwright::ui::win32
