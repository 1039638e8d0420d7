// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/runtime/design_table.h"

#include <array>
#include <windows.h>

// The chooser's design: its window and its controls, in tab order. Places and sizes are in twips
// (15 to the pixel at 96 dpi).
namespace tombwright::ui::win32::openDialogDesign {

inline constexpr const wchar_t* caption = L"Select Your Team File";
inline constexpr TwipsRect client{0, 0, 4545, 3615};
inline constexpr FontDesign formFont{L"Verdana", 8.25, false};
// The design's MS Sans Serif is a bitmap face, in a few sizes only; Microsoft Sans Serif is the
// same letters drawn at any size.
inline constexpr FontDesign driveFont{L"Microsoft Sans Serif", 8.25, false};
inline constexpr COLORREF listText = RGB(224, 224, 224);
inline constexpr COLORREF listBackground = RGB(0, 0, 0);

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
enum ControlId : int { File1 = 301, Dir1, Command1, Command2, Drive1 };

inline constexpr ControlKinds onForm{&formFont, false};

inline constexpr std::array<ControlDesign, 5> controls{{
    onForm.listBox(File1, "File1", 0, {2280, 0, 2295, 3210}),
    onForm.listBox(Dir1, "Dir1", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {0, 0, 2295, 2790}),
    onForm.button(Command1, "Command1", L"Open", {0, 3240, 2295, 375}),
    onForm.button(Command2, "Command2", L"Cancel", {2280, 3240, 2265, 375}),
    onForm.withFont(&driveFont)
        .control(Drive1, "Drive1", WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L"",
                 {0, 2880, 2295, 315}),
}};

constexpr const ControlDesign& control(ControlId id) {
    for (const ControlDesign& design : controls) {
        if (design.id == id) {
            return design;
        }
    }
    return controls.front();
}

// The names screen readers give the lists, which have no labels to be named after.
struct AccessibleName {
    ControlId id;
    const wchar_t* name;
};
inline constexpr std::array<AccessibleName, 3> accessibleNames{{
    {File1, L"Team files"},
    {Dir1, L"Directories"},
    {Drive1, L"Drives"},
}};

// How many drives the open drive list shows before it scrolls.
inline constexpr int droppedDrives = 8;

} // namespace tombwright::ui::win32::openDialogDesign
