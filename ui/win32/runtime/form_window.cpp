// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/runtime/form_window.h"

#include <algorithm>
#include <utility>

namespace tombwright::ui::win32 {

namespace {

// Ties a FormWindow object to its system window and handles what forms have in common.
// createWindow passes the object along, and windowProc stores it with the window at WM_NCCREATE.
// From then on messages go first to handleCommonMessage and, if not finished there, to the form's
// handleMessage. WM_NCDESTROY cuts the tie again. Fonts, icons and the remembered focus belong to
// the object and are renewed or restored as messages arrive.
void registerOnce(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A form can be built more than once in a process, and registering the same class name again
    // would fail.
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &existing))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be a system colour index plus one; the one keeps index 0 apart from a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

} // namespace

FormWindow* FormWindow::fromWindow(HWND window) {
    // The stored pointer is read only if the window runs this class's procedure, since other
    // windows may keep anything in their user data. A window whose procedure was replaced also
    // gives null.
    if (window == nullptr ||
        ::GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&windowProc))
        return nullptr;
    return reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void FormWindow::createWindow(const FormClass& formClass, const wchar_t* caption,
                              const std::optional<RECT>& frame) {
    registerOnce(formClass.name, &windowProc);
    // Without a place the size is set once the window knows its dpi.
    const RECT place = frame.value_or(RECT{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0});
    ::CreateWindowExW(formClass.extendedStyle, formClass.name, caption, formClass.style, place.left,
                      place.top, frame ? place.right - place.left : CW_USEDEFAULT,
                      frame ? place.bottom - place.top : CW_USEDEFAULT, nullptr, nullptr,
                      ::GetModuleHandleW(nullptr), this);
}

LRESULT FormWindow::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::DefWindowProcW(window_.get(), message, wParam, lParam);
}

void FormWindow::useIcons(UINT dpi) {
    WindowIcons icons = loadWindowIcons(dpi);
    // The new icons are shown before the assignment lets go of the old ones, so the window isn't
    // left with destroyed handles.
    showIcons(window(), icons);
    icons_ = std::move(icons);
}

void FormWindow::useFonts(std::span<const ControlDesign> design, UINT dpi) {
    std::vector<std::pair<const FontDesign*, UniqueFont>> fonts;
    for (const ControlDesign& control : design) {
        if (control.font == nullptr)
            continue;
        // Fonts are matched by the design's address, not its contents, so controls that point to
        // one FontDesign share one font. Form1's table yields three.
        const bool made = std::any_of(fonts.begin(), fonts.end(), [&control](const auto& font) {
            return font.first == control.font;
        });
        if (!made)
            fonts.emplace_back(control.font, createFont(*control.font, dpi));
    }
    // The old fonts go at the end, once the controls hold the new ones.
    fonts.swap(fonts_);
    // Must follow the swap, because fontOf searches fonts_.
    showFonts(design);
}

void FormWindow::showFonts(std::span<const ControlDesign> design) const {
    const BOOL redraw = ::IsWindowVisible(window());
    for (const ControlDesign& control : design) {
        // Null for a control not created yet, which is then skipped.
        const HWND made = ::GetDlgItem(window(), control.id);
        if (control.font != nullptr && made != nullptr)
            ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(*control.font)),
                           redraw);
    }
}

HFONT FormWindow::fontOf(const FontDesign& font) const {
    for (const auto& [design, made] : fonts_)
        if (design == &font)
            return made.get();
    return nullptr;
}

bool FormWindow::handleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_COMMAND:
        // Enter and Escape arrive as these two ids from the dialog manager; returning true ends
        // them here with result 0.
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    case WM_DPICHANGED:
        // The high word of wParam is the new dpi, and lParam points to the window rectangle the
        // system proposes for it.
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return true;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            rememberFocus();
        else
            restoreFocus();
        return true;
    case WM_SETFOCUS:
        // The window itself takes no focus.
        restoreFocus();
        return true;
    default:
        return false;
    }
}

void FormWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    ::SetWindowPos(window(), nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Runs after the resize, so the window already has its new size when the dpi is applied.
    useDpi(dpi);
}

void FormWindow::rememberFocus() {
    const HWND focus = ::GetFocus();
    // Focus outside this window leaves the earlier choice in place.
    if (focus != nullptr && ::IsChild(window(), focus))
        focusBeforeDeactivation_ = focus;
}

void FormWindow::restoreFocus() {
    HWND focus = focusBeforeDeactivation_;
    // The remembered control may have been destroyed or disabled meanwhile; firstFocus then
    // chooses instead.
    if (focus == nullptr || !::IsChild(window(), focus) || !::IsWindowEnabled(focus))
        focus = firstFocus();
    if (focus != nullptr)
        ::SetFocus(focus);
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because handlers run before CreateWindowExW returns and already need window_.
        form->window_.reset(window);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE find no form yet and get the default handling.
    if (form == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (!form->handleCommonMessage(message, wParam, lParam, result))
        result = form->handleMessage(message, wParam, lParam);
    // Comes after the handlers so that they can still use the window during its last message. The
    // form is touched again here, so a handler must not delete it.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The system is already destroying the window, so the form only gives up the handle.
        form->window_.release();
    }
    return result;
}

} // namespace tombwright::ui::win32
