// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/win32/form1_controls.h"
#include "ui/win32/form1_design.h"
#include "ui/win32/runtime/form_window.h"
#include "ui/win32/runtime/gdi_object.h"
#include "ui/win32/runtime/label_clipping.h"
#include "ui/win32/runtime/window_subclass.h"

#include <string_view>

namespace tombwright::ui::win32 {

// The main window: the inputs of a grave change, its three buttons and the status bar.
class Form1 final : public FormWindow {
public:
    // Builds the window and its controls as designed, hidden, and runs the load step.
    Form1();
    ~Form1() override;

    void show();

    // The chooser's way back: Text1 gets the directory and the file name joined as they come,
    // and "Change My Grave!" becomes usable.
    void openFile(std::wstring_view daDir, std::wstring_view daFile);

    HWND control(Form1Control id) const;

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCreate();
    void onCommand(int id, int notification);
    LRESULT onCtlColor(UINT message, HDC context, HWND control);
    void onSize();
    HWND firstFocus() const override;

    void load();
    void command1Click();
    void command2Click();
    void command3Click();

    void useDpi(UINT dpi) override;
    static int clientWidth(UINT dpi);
    static int clientHeight(UINT dpi);
    void sizeClientArea(UINT dpi);
    static PixelRect placeFor(const ControlDesign& design, UINT dpi);
    void sizeGraveField(UINT dpi);
    void placeControls(UINT dpi);
    void onMeasureItem(MEASUREITEMSTRUCT& item);
    void fillGraveList();
    LRESULT text1Subclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

    Form1ControlWindows controlWindows_;
    Form1Controls controls_{nullptr, controlWindows_};
    UniqueBrush fieldBrush_;
    LabelClipping labelClipping_;
    WindowSubclass text1Subclass_;
};

} // namespace tombwright::ui::win32
