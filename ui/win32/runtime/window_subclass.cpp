// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/window_subclass.h"

#include <atomic>
#include <commctrl.h>
#include <utility>

namespace tombwright::ui::win32 {

// Lives on the heap because the window keeps its address as the subclass's data: moving a
// WindowSubclass moves only the pointer to it.
struct WindowSubclass::Hook {
    HWND window;
    UINT_PTR id;
    Procedure procedure;
    bool ownedByWindow;
};

namespace {

// Windows tells subclasses apart by procedure and id together. All of these share dispatch, so a
// repeated id would replace an earlier hook instead of adding one.
UINT_PTR nextId() {
    static std::atomic<UINT_PTR> last{0};
    return ++last;
}

} // namespace

WindowSubclass::WindowSubclass() = default;

WindowSubclass::WindowSubclass(WindowSubclass&&) noexcept = default;

WindowSubclass::WindowSubclass(HWND window, Procedure procedure)
    : hook_(attach(window, std::move(procedure), false)) {}

WindowSubclass::~WindowSubclass() {
    remove();
}

WindowSubclass& WindowSubclass::operator=(WindowSubclass&& other) noexcept {
    if (this != &other) {
        // Must come before the assignment, which would free the old hook while its window still
        // pointed to it.
        remove();
        hook_ = std::move(other.hook_);
    }
    return *this;
}

HWND WindowSubclass::window() const {
    return hook_ ? hook_->window : nullptr;
}

void WindowSubclass::forWindowLife(HWND window, Procedure procedure) {
    attach(window, std::move(procedure), true);
}

WindowSubclass::Hook* WindowSubclass::attach(HWND window, Procedure procedure, bool ownedByWindow) {
    auto hook = std::make_unique<Hook>(Hook{window, nextId(), std::move(procedure), ownedByWindow});
    // A null window marks a hook that is not attached, so remove() will not try to detach it.
    if (!::SetWindowSubclass(window, &dispatch, hook->id, reinterpret_cast<DWORD_PTR>(hook.get())))
        hook->window = nullptr;
    // With no window to delete it at WM_NCDESTROY, the hook is freed here by `hook`.
    if (ownedByWindow && !hook->window)
        return nullptr;
    // From here the hook belongs to the caller's hook_, or to the window, in which case dispatch
    // deletes it.
    return hook.release();
}

void WindowSubclass::remove() {
    // A moved-from object has no hook, and a destroyed window has already been detached.
    if (hook_ && hook_->window)
        ::RemoveWindowSubclass(hook_->window, &dispatch, hook_->id);
    hook_.reset();
}

LRESULT CALLBACK WindowSubclass::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data) {
    auto* hook = reinterpret_cast<Hook*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &dispatch, id);
        // Tells an owner that outlives the window that nothing is left to detach.
        hook->window = nullptr;
        if (hook->ownedByWindow)
            delete hook;
        // Uses only the arguments, since the hook may be deleted by now; the window's own
        // procedure still gets the message.
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    // The procedure may destroy the window and the owner with it: nothing here touches the hook
    // after it.
    return hook->procedure(window, message, wParam, lParam);
}

} // namespace tombwright::ui::win32
