// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/dir_list_box.h"

#include "ui/win32/chooser/list_box_fill.h"
#include "ui/win32/runtime/dpi.h"
#include "ui/win32/runtime/gdi_object.h"
#include "ui/win32/runtime/list_box_text.h"
#include "ui/win32/runtime/selected_object.h"

#include <algorithm>
#include <commctrl.h>

namespace tombwright::ui::win32 {

namespace {

// Shows a directory, its ancestors and its subdirectories in an owner-drawn list box and moves
// through the tree on Enter or a double click. Both gestures reach openEntry, which calls setPath
// to read the new listing, refill the list and raise the change handler. paths_ runs parallel to
// the list's rows, so one index serves both, while a row's indent depth is kept in the list box's
// item data. openIndex_ marks the open directory, which can differ from the highlighted row.
constexpr int folderSize = 12;
constexpr COLORREF listText = RGB(224, 224, 224);
constexpr COLORREF folderBody = RGB(240, 200, 80);
constexpr COLORREF folderEdge = RGB(128, 96, 0);
constexpr COLORREF folderFlap = RGB(255, 232, 150);

int scaled(HWND window, int pixelsAt96) {
    return scaleForDpi(pixelsAt96, GetDpiForWindow(window));
}

// Compares whole strings by their lengths, and TRUE ignores case: reopening "C:\Games" as
// "c:\games" is no move.
bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A folder of `size` pixels square at (left, top); an open one has its front flap folded down.
void drawFolder(HDC dc, int left, int top, int size, bool open) {
    const UniqueBrush body(CreateSolidBrush(folderBody));
    const UniqueBrush flapColour(CreateSolidBrush(folderFlap));
    const GdiObject<HPEN> edge(CreatePen(PS_SOLID, 1, folderEdge));
    const SelectedObject pen(dc, edge.get());
    const int tabWidth = size * 2 / 5;
    const int tabHeight = size / 6 + 1;
    // For a size of 12 the tab is 4 wide and 3 high, the body starts 5 below top and its bottom
    // bound is 11 below.
    const int bodyTop = top + size / 5 + tabHeight;
    const int bottom = top + size - size / 8;
    {
        const SelectedObject brush(dc, body.get());
        // Rectangle leaves out its bottom row, so the extra 1 puts the tab's lower edge on the
        // same row as the body's upper edge.
        Rectangle(dc, left, bodyTop - tabHeight, left + tabWidth, bodyTop + 1);
        Rectangle(dc, left, bodyTop, left + size, bottom);
    }
    if (open) {
        const int flapTop = bodyTop + (bottom - bodyTop) / 3;
        const POINT flap[] = {{left + size / 5, flapTop},
                              {left + size, flapTop},
                              {left + size - size / 5, bottom - 1},
                              {left, bottom - 1}};
        const SelectedObject brush(dc, flapColour.get());
        Polygon(dc, flap, 4);
    }
}

} // namespace

DirListBox::DirListBox(HWND list)
    : subclass_(list, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
          return subclassProc(window, message, wParam, lParam);
      }) {}

void DirListBox::setPath(const std::wstring& directory) {
    // This comes before any member or row is touched, so a throw for an unreadable directory
    // leaves the old list whole.
    const shared::DirectoryListing listing = shared::listDirectory(directory);

    std::size_t characters = 0;
    for (const shared::DirectoryEntry& entry : listing.entries) {
        characters += entry.text.size();
    }
    paths_.clear();
    paths_.reserve(listing.entries.size());
    {
        ListBoxFill fill(handle(), listing.entries.size(), characters);
        for (const shared::DirectoryEntry& entry : listing.entries) {
            fill.add(entry.text.c_str(), entry.depth);
            paths_.push_back(entry.path.native());
        }
        openIndex_ = static_cast<int>(listing.current);
        // LB_SETCURSEL sends the parent no selection notice; listeners learn of a move through
        // change_ below.
        SendMessageW(handle(), LB_SETCURSEL, static_cast<WPARAM>(openIndex_), 0);
    }

    const std::wstring& opened = paths_.at(static_cast<std::size_t>(openIndex_));
    const bool moved = !samePath(opened, path_);
    // Stored before the handler runs, so a handler that asks for Path() gets the new directory. It
    // is also stored when only the case differs, though that raises nothing.
    path_ = opened;
    if (moved && change_) {
        change_();
    }
}

int DirListBox::ListIndex() const {
    return static_cast<int>(SendMessageW(handle(), LB_GETCURSEL, 0, 0));
}

std::wstring DirListBox::List(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size())) {
        return {};
    }
    return paths_[static_cast<std::size_t>(index)];
}

int DirListBox::ListCount() const {
    return static_cast<int>(paths_.size());
}

int DirListBox::depth(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size())) {
        return -1;
    }
    return static_cast<int>(SendMessageW(handle(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int DirListBox::entryHeight(HFONT font, UINT dpi) {
    HDC screen = ::GetDC(nullptr);
    TEXTMETRICW metrics{};
    {
        const SelectedObject selected(screen, font);
        ::GetTextMetricsW(screen, &metrics);
    }
    ::ReleaseDC(nullptr, screen);
    // At 96 DPI the folder needs 12 + 2 = 14 pixels, so a font 13 high gives 14 and one 16 high
    // gives 16.
    return std::max<int>(metrics.tmHeight, scaleForDpi(folderSize + 2, dpi));
}

void DirListBox::draw(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &area,
             selected ? GetSysColorBrush(COLOR_HIGHLIGHT)
                      : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // An empty list with the focus is drawn with an itemID of -1: the range check then skips
    // folder and text, but the focus rectangle still appears.
    const int index = static_cast<int>(item.itemID);
    if (index >= 0 && index < ListCount()) {
        const int glyph = scaled(handle(), folderSize);
        // At 96 DPI an entry of depth 2 has its folder at 2 + 2 * 8 = 18 pixels from the left edge
        // and its text at 18 + 12 + 4 = 34.
        int left =
            area.left + scaled(handle(), 2) + static_cast<int>(item.itemData) * scaled(handle(), 8);
        const int top = area.top + (area.bottom - area.top - glyph) / 2;
        // Rows up to openIndex_ are the ancestors and the open directory, drawn as open folders;
        // the subdirectories after them are closed.
        drawFolder(dc, left, top, glyph, index <= openIndex_);
        left += glyph + scaled(handle(), 4);

        const std::wstring text = listBoxText(handle(), index);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        const SelectedObject listFont(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : listText);
        RECT textArea{left, area.top, area.right, area.bottom};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &area);
    }
}

void DirListBox::openEntry(int index) {
    if (index < 0 || index >= ListCount()) {
        return;
    }
    try {
        // The argument refers to an element of paths_, which setPath clears, so setPath must
        // finish with it before that point.
        setPath(paths_[static_cast<std::size_t>(index)]);
    } catch (const shared::DirectoryUnreadable&) {
        // A folder that went away or is locked: the list stays where it was.
        MessageBeep(MB_OK);
    }
}

LRESULT DirListBox::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the highlighted entry, so the dialog manager must hand it to the list.
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        // lParam is null when the dialog manager asks in general rather than about one message,
        // hence the test before reading it.
        if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN) {
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            openEntry(ListIndex());
            return 0;
        }
        break;
    case WM_CHAR:
        // The Enter key also yields a character message after its key press; it is dropped here so
        // the list box doesn't handle it as typed text.
        if (wParam == L'\r') {
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK: {
        // The list box handles the click first, while its rows are still the ones clicked on;
        // openEntry may then replace them all.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        const auto hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        // A non-zero high word means the point lay outside the client area, where the low word is
        // merely the nearest row.
        if (HIWORD(hit) == 0) {
            openEntry(LOWORD(hit));
        }
        return result;
    }
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace tombwright::ui::win32
