// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/win32/runtime/form_window.h"
#include "windows/win32/runtime/window_icon.h"

#include <string_view>

namespace tombwright::win32 {

// Stands in for the team file chooser until it is written: the same class and the calls that
// form_instances makes of it. Open hands on the current directory and no file name.
class openDialog final : public FormWindow {
public:
    using OpenFile = void (*)(std::wstring_view daDir, std::wstring_view daFile);

    explicit openDialog(OpenFile openFile);
    ~openDialog() override;

    void show();

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void command1Click();

    OpenFile openFile_;
    WindowIcons icons_;
};

} // namespace tombwright::win32
