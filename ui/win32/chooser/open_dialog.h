// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared/drive_source.h"
#include "ui/win32/chooser/dir_list_box.h"
#include "ui/win32/chooser/drive_list_box.h"
#include "ui/win32/chooser/file_list_box.h"
#include "ui/win32/chooser/open_dialog_design.h"
#include "ui/win32/runtime/form_window.h"
#include "ui/win32/runtime/gdi_object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tombwright::ui::win32 {

// The team file chooser: drive, directory and team file lists that keep each other in step, with
// "Open" and "Cancel". It is built on the current directory and unloaded by either button, by a
// double click on a file or by its close box; a new one starts afresh.
class openDialog final : public FormWindow {
public:
    // Receives the directory, ending in a backslash, and the file name, empty when no file is
    // selected, once the chooser's window has gone.
    using OpenFile = std::function<void(std::wstring_view daDir, std::wstring_view daFile)>;

    explicit openDialog(OpenFile openFile);
    // As above, listing the drives of `driveSource` instead of the machine's.
    openDialog(OpenFile openFile, std::unique_ptr<shared::DriveSource> driveSource);
    ~openDialog() override;

    // Shows the chooser with the file list focused, or brings it to the front when it is shown.
    void show();

    HWND control(openDialogDesign::ControlId id) const { return ::GetDlgItem(window(), id); }

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createControls();
    // Fonts, places, the lists' entry heights and the icons for a screen of `dpi`.
    void useDpi(UINT dpi) override;
    void startLists();
    void onCommand(int id, int code);
    LRESULT onCtlColorListBox(HDC dc, HWND list);
    HWND firstFocus() const override;

    void drive1Change();
    void dir1Change();
    void command1Click();
    void command2Click();

    OpenFile openFile_;
    std::unique_ptr<shared::DriveSource> driveSource_;
    UniqueBrush listBrush_;
    std::optional<FileListBox> file1_;
    std::optional<DirListBox> dir1_;
    std::optional<DriveListBox> drive1_;
};

} // namespace tombwright::ui::win32
