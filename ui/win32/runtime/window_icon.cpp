// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/window_icon.h"

#include "ui/win32/resources/resource_ids.h"

namespace tombwright::ui::win32 {

namespace {

// Asks for the exact size the metrics give at `dpi`, not at the system's. When loading fails the
// result holds null.
UniqueIcon loadIcon(int widthMetric, int heightMetric, UINT dpi) {
    return UniqueIcon(static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(programIconId), IMAGE_ICON,
                     ::GetSystemMetricsForDpi(widthMetric, dpi),
                     ::GetSystemMetricsForDpi(heightMetric, dpi), LR_DEFAULTCOLOR)));
}

} // namespace

WindowIcons loadWindowIcons(UINT dpi) {
    // The order follows the members of WindowIcons: small, then large.
    return {loadIcon(SM_CXSMICON, SM_CYSMICON, dpi), loadIcon(SM_CXICON, SM_CYICON, dpi)};
}

// WM_SETICON passes only the handle, so ownership stays with `icons`. A null handle takes the
// window's icon of that size away.
void showIcons(HWND window, const WindowIcons& icons) {
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small.get()));
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.large.get()));
}

} // namespace tombwright::ui::win32
