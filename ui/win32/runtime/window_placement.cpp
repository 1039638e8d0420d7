// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/window_placement.h"

namespace tombwright::ui::win32 {

void setClientSize(HWND window, int width, int height) {
    // The rectangle starts as the client area and grows outwards, so left and top turn negative;
    // the outer size is therefore the difference of the edges, not right and bottom alone.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)),
                               FALSE, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)),
                               ::GetDpiForWindow(window));
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT centredFrame(DWORD style, DWORD extendedStyle, int width, int height, UINT dpi) {
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectExForDpi(&frame, style, FALSE, extendedStyle, dpi);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in first.
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    // The work area need not start at 0, as with a taskbar on the left, so its own edge is added.
    // From 0 to 1920, a frame 400 wide gets left 760 and right 1160.
    const int left = area.left + (area.right - area.left - frameWidth) / 2;
    const int top = area.top + (area.bottom - area.top - frameHeight) / 2;
    return {left, top, left + frameWidth, top + frameHeight};
}

void centreOnScreen(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Centres the window by its present outer size, so a resize has to come before this call. A
    // window larger than the work area hangs over both sides alike.
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const RECT& area = monitor.rcWork;
    ::SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tombwright::ui::win32
