// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/chooser/open_dialog_fixture.h"

#include "tests/ui/shared/support/fixed_drive_source.h"
#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/form_instances.h"

#include <cstdlib>

namespace tombwright::testing {

namespace design = ui::win32::openDialogDesign;

// Runs a real chooser window for the tests and records what it hands to its callback. The
// showChooser method builds and shows it with three fixed drives, and the queries and actions that
// use its controls need that call first. Queries read the native controls by message; actions send
// what a user's input would cause and then process pending messages.
UINT expectedDpi() {
    const char* dpi = std::getenv("TOMBWRIGHT_EXPECTED_DPI");
    return dpi ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

// MulDiv rounds to the nearest whole number: 153 pixels at 144 dpi are 229.5 and give 230, where
// integer division would give 229.
int atDpi(int pixelsAt96) {
    return MulDiv(pixelsAt96, static_cast<int>(expectedDpi()), 96);
}

void OpenDialogTest::TearDown() {
    // The chooser goes first, while the tree and the current directory it was opened on still
    // exist as members.
    chooser.reset();
    ui::win32::unloadAllForms();
    processPendingMessages();
}

// The root has no trailing backslash, so the text after the last one is the folder's name:
// C:\T\teams gives teams.
std::wstring OpenDialogTest::treeFolderText() const {
    return tree.root().substr(tree.root().find_last_of(L'\\') + 1);
}

void OpenDialogTest::showChooser() {
    std::vector<tombwright::ui::shared::DriveEntry> drives{
        {systemDriveText(), systemRoot()},
        {treeDriveText(), tree.root()},
        {emptyDriveText(), tree.path(L"no-disk")},
    };
    chooser = std::make_unique<ui::win32::openDialog>(
        [this](std::wstring_view daDir, std::wstring_view daFile) {
            // The views are copied because the records outlive the call. The chooser pointer is
            // null until make_unique returns, so it is tested before use.
            openCalls.push_back(
                {std::wstring(daDir), std::wstring(daFile), chooser && chooser->isLoaded()});
        },
        std::make_unique<FixedDriveSource>(std::move(drives)));
    chooser->show();
    processPendingMessages();
}

int OpenDialogTest::highlightedRow() const {
    return static_cast<int>(SendMessageW(dir1(), LB_GETCURSEL, 0, 0));
}

// Without a highlight the row is -1, which turns into a huge index, and at throws instead of
// reading outside the list.
std::wstring OpenDialogTest::highlightedText() const {
    return entryTexts(dir1()).at(static_cast<std::size_t>(highlightedRow()));
}

std::wstring OpenDialogTest::selectedFile() const {
    const auto row = SendMessageW(file1(), LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? L"" : entryTexts(file1()).at(static_cast<std::size_t>(row));
}

std::wstring OpenDialogTest::chosenDrive() const {
    const auto row = SendMessageW(drive1(), CB_GETCURSEL, 0, 0);
    wchar_t text[128]{};
    SendMessageW(drive1(), CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return row == CB_ERR ? L"" : text;
}

Texts OpenDialogTest::subdirectories() const {
    const Texts all = entryTexts(dir1());
    return Texts(all.begin() + highlightedRow() + 1, all.end());
}

void OpenDialogTest::chooseDrive(const std::wstring& text) {
    // Starting at -1 searches the whole list from its first entry.
    const auto row = SendMessageW(drive1(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_NE(row, CB_ERR) << "no drive " << std::string(text.begin(), text.end());
    SendMessageW(drive1(), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice to the parent is sent by hand, with the
    // control's id in the low word and the code in the high word.
    SendMessageW(chooser->window(), WM_COMMAND, MAKEWPARAM(design::Drive1, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(drive1()));
    processPendingMessages();
}

void OpenDialogTest::click(design::ControlId button) {
    SendMessageW(control(button), BM_CLICK, 0, 0);
    processPendingMessages();
}

} // namespace tombwright::testing
