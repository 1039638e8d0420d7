// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/open_dialog.h"

#include "ui/win32/runtime/accessible_name.h"
#include "ui/win32/runtime/current_directory.h"
#include "ui/win32/runtime/dpi.h"
#include "ui/win32/runtime/message_box.h"
#include "ui/win32/runtime/window_placement.h"

#include <filesystem>
#include <string>

namespace tombwright::ui::win32 {

namespace {

namespace design = openDialogDesign;

// A fixed dialog frame with the close box only. A tool window, since that is what keeps a window
// without an owner off the task bar.
constexpr FormClass openDialogClass{L"Tombwright.openDialog",
                                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                    WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW};

// The directory the chooser starts on: the current one, or the nearest ancestor of it that can
// be listed when it cannot be (its rights were taken away under the running program).
std::wstring startDirectory() {
    std::filesystem::path directory = currentDirectory();
    for (;;) {
        try {
            shared::listDirectory(directory);
            return directory.native();
        } catch (const shared::DirectoryUnreadable&) {
            std::filesystem::path parent = directory.parent_path();
            if (parent.empty() || parent == directory) {
                return directory.native();
            }
            directory = std::move(parent);
        }
    }
}

} // namespace

openDialog::openDialog(OpenFile openFile)
    : openDialog(std::move(openFile), shared::systemDriveSource()) {}

openDialog::openDialog(OpenFile openFile, std::unique_ptr<shared::DriveSource> driveSource)
    : openFile_(std::move(openFile)), driveSource_(std::move(driveSource)),
      listBrush_(::CreateSolidBrush(design::listBackground)) {
    createWindow(openDialogClass, design::caption);
    createControls();
}

openDialog::~openDialog() {
    unload();
}

void openDialog::show() {
    const bool wasShown = ::IsWindowVisible(window()) != FALSE;
    ::ShowWindow(window(), SW_SHOW);
    ::SetForegroundWindow(window());
    if (!wasShown) {
        ::SetFocus(control(design::File1));
    }
}

void openDialog::createControls() {
    const UINT dpi = ::GetDpiForWindow(window());
    // Created in tab order, which is the order the dialog manager walks; placed for the dpi below.
    for (const ControlDesign& design : design::controls) {
        createControl(window(), design, placeForDpi(design, design::client, dpi));
    }
    for (const design::AccessibleName& named : design::accessibleNames) {
        setAccessibleName(control(named.id), named.name);
    }
    file1_.emplace(control(design::File1));
    dir1_.emplace(control(design::Dir1));
    drive1_.emplace(control(design::Drive1));
    useDpi(dpi);
    centreOnScreen(window());
    startLists();
}

void openDialog::useDpi(UINT dpi) {
    useFonts(design::controls, dpi);

    for (const ControlDesign& design : design::controls) {
        PixelRect place = placeForDpi(design, design::client, dpi);
        if (design.id == design::Drive1) {
            // A combo box's height is its field and its open list together.
            place.height += design::droppedDrives * place.height;
        }
        moveControl(control(static_cast<design::ControlId>(design.id)), place);
    }
    ::SendMessageW(control(design::Dir1), LB_SETITEMHEIGHT, 0,
                   DirListBox::entryHeight(fontOf(design::formFont), dpi));
    // The closed field is the selection's height with a frame of three pixels above and below;
    // CB_GETITEMHEIGHT reads back another figure under Wine, so only the set value counts.
    const int driveFieldHeight =
        placeForDpi(design::control(design::Drive1), design::client, dpi).height;
    ::SendMessageW(control(design::Drive1), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                   driveFieldHeight - 6);

    useIcons(dpi);
    setClientSize(window(), scaleForDpi(twipsToPixels(design::client.width), dpi),
                  scaleForDpi(twipsToPixels(design::client.height), dpi));
}

void openDialog::startLists() {
    const std::wstring start = startDirectory();
    drive1_->setDrives(driveSource_->drives(), start);
    dir1_->onChange([this] { dir1Change(); });
    try {
        dir1_->setPath(start);
    } catch (const shared::DirectoryUnreadable&) {
        // Not even the root can be listed: the lists stay empty until a drive is chosen.
    }
    drive1_->onChange([this] { drive1Change(); });
    file1_->onDblClick([this] { command1Click(); });
}

LRESULT openDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID == design::Dir1 && dir1_) {
            dir1_->draw(item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORLISTBOX:
        return onCtlColorListBox(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NCDESTROY:
        file1_.reset();
        dir1_.reset();
        drive1_.reset();
        break;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

void openDialog::onCommand(int id, int code) {
    switch (id) {
    case design::Drive1:
        if (code == CBN_SELCHANGE && drive1_) {
            drive1_->selectionChanged();
        }
        break;
    case design::Command1:
        if (code == BN_CLICKED) {
            command1Click();
        }
        break;
    case design::Command2:
        if (code == BN_CLICKED) {
            command2Click();
        }
        break;
    default:
        break;
    }
}

LRESULT openDialog::onCtlColorListBox(HDC dc, HWND list) {
    if (list == control(design::File1) || list == control(design::Dir1)) {
        ::SetTextColor(dc, design::listText);
        ::SetBkColor(dc, design::listBackground);
        return reinterpret_cast<LRESULT>(listBrush_.get());
    }
    return defaultHandling(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(list));
}

HWND openDialog::firstFocus() const {
    return control(design::File1);
}

void openDialog::drive1Change() {
    try {
        dir1_->setPath(drive1_->driveDirectory());
    } catch (const shared::DirectoryUnreadable&) {
        const HWND focus = ::GetFocus();
        showMessage(window(), L"No disk was found in Drive " + drive1_->Drive(), L"Error");
        // When the box goes, the system may activate another window than the chooser, such as
        // the main window behind it; the user goes on where the box found them.
        if (isLoaded()) {
            ::SetForegroundWindow(window());
            ::SetFocus(focus != nullptr && ::IsChild(window(), focus) ? focus
                                                                      : control(design::Drive1));
        }
    }
}

void openDialog::dir1Change() {
    file1_->setPath(dir1_->List(dir1_->ListIndex()));
}

void openDialog::command1Click() {
    const std::wstring daDir = dir1_->List(dir1_->ListIndex()) + L'\\';
    const std::wstring daFile = file1_->FileName();
    // Unloading may end the last owner of the callback; keep it for the call.
    const OpenFile openFile = openFile_;
    unload();
    if (openFile) {
        openFile(daDir, daFile);
    }
}

void openDialog::command2Click() {
    unload();
}

} // namespace tombwright::ui::win32
