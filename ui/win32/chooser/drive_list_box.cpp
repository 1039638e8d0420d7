// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/drive_list_box.h"

#include "ui/win32/runtime/current_directory.h"

namespace tombwright::ui::win32 {

// Fills a combo box with drives and raises a handler when the user picks a different one. Rows are
// added in the order of entries_, so the combo's selection indexes it directly. chosen_ holds the
// last known row, which selectionChanged compares with the current one.
void DriveListBox::setDrives(std::vector<shared::DriveEntry> drives,
                             const std::wstring& currentDirectory) {
    entries_ = std::move(drives);
    SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    for (const shared::DriveEntry& drive : entries_) {
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.text.c_str()));
    }
    chosen_ = shared::driveIndexOf(entries_, currentDirectory);
    // CB_SETCURSEL sends no selection notice, so filling the list doesn't raise change_.
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(chosen_), 0);
}

std::wstring DriveListBox::Drive() const {
    const int index = ListIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return {};
    }
    return entries_[static_cast<std::size_t>(index)].text;
}

int DriveListBox::ListIndex() const {
    return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
}

std::wstring DriveListBox::driveDirectory() const {
    return shared::directoryOnDrive(entries_, ListIndex(), currentDirectory()).native();
}

void DriveListBox::selectionChanged() {
    // Picking the chosen drive again from the open list reports a selection as well; only another
    // drive is a change.
    const int index = ListIndex();
    if (index == chosen_) {
        return;
    }
    // Updated before the handler runs, so a nested call for the same row returns early.
    chosen_ = index;
    if (change_) {
        change_();
    }
}

} // namespace tombwright::ui::win32
