// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <windows.h>

namespace tombwright::ui::win32 {

// One subclass of one window: every message goes to the procedure first, which hands on what
// it leaves to the window with DefSubclassProc. Each subclass has an id of its own, so any
// number of them may sit on one window. Removed when the owner goes; when the window goes
// first, the subclass stands down at WM_NCDESTROY, which the procedure never sees.
class WindowSubclass {
public:
    using Procedure =
        std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass();
    WindowSubclass(HWND window, Procedure procedure);
    ~WindowSubclass();
    WindowSubclass(WindowSubclass&&) noexcept;
    WindowSubclass& operator=(WindowSubclass&& other) noexcept;

    // The window subclassed; null once it is destroyed.
    HWND window() const;

    // A subclass for the window's whole life, owned by the window itself.
    static void forWindowLife(HWND window, Procedure procedure);

private:
    struct Hook;
    static Hook* attach(HWND window, Procedure procedure, bool ownedByWindow);
    static LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR hook);
    void remove();

    std::unique_ptr<Hook> hook_;
};

} // namespace tombwright::ui::win32
