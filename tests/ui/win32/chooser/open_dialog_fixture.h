// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/ui/win32/chooser/chooser_fixtures.h"
#include "ui/win32/chooser/open_dialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

using Texts = std::vector<std::wstring>;

// One call of the chooser's Open into the main window.
struct OpenCall {
    std::wstring daDir;
    std::wstring daFile;
    bool chooserStillLoaded = false;
};

// The dpi the tests' screen has: 96 unless the run says otherwise.
UINT expectedDpi();
// A length of the design at 96 dpi on the tests' screen.
int atDpi(int pixelsAt96);

// A real chooser on a team tree that is the current directory, with three drives: the system
// drive, the tree's own ("t: [TEAMS]", chosen at the start) and one without a disk ("a:").
class OpenDialogTest : public ::testing::Test {
protected:
    TeamTree tree;
    std::unique_ptr<CurrentDirectory> inTree = std::make_unique<CurrentDirectory>(tree.root());
    std::vector<OpenCall> openCalls;
    std::unique_ptr<ui::win32::openDialog> chooser;

    void TearDown() override;

    std::wstring systemRoot() const { return tree.root().substr(0, 3); }
    std::wstring systemDriveText() const { return L"c: [SYSTEM]"; }
    std::wstring treeDriveText() const { return L"t: [TEAMS]"; }
    std::wstring emptyDriveText() const { return L"a:"; }
    // The text the directory list shows for the tree's own folder.
    std::wstring treeFolderText() const;

    void showChooser();

    HWND control(ui::win32::openDialogDesign::ControlId id) const { return chooser->control(id); }
    HWND file1() const { return control(ui::win32::openDialogDesign::File1); }
    HWND dir1() const { return control(ui::win32::openDialogDesign::Dir1); }
    HWND drive1() const { return control(ui::win32::openDialogDesign::Drive1); }

    int highlightedRow() const;
    std::wstring highlightedText() const;
    std::wstring selectedFile() const;
    std::wstring chosenDrive() const;
    // The entries under the highlighted one.
    Texts subdirectories() const;

    // What the drive list sends its parent when the user picks an entry.
    void chooseDrive(const std::wstring& text);
    void click(ui::win32::openDialogDesign::ControlId button);
};

} // namespace tombwright::testing
