// SPDX-License-Identifier: GPL-3.0-or-later
// Fill benchmark of the chooser's file and directory lists on one big folder, beside the floor
// measured in the same run: the system's own listing of the folder (FindFirstFileExW with the
// basic information and the large fetch) adding each name it finds into a list box that nothing
// has subclassed, as many adds as the list makes.
//
// The lists are the chooser's own classes on list boxes made as the chooser makes them (its
// design's class, style, font and accessible names), with the program's manifest, so with
// common controls 6 as the program has them. Each sample moves a list to the folder and paints
// it; the four kinds of sample take turns, with the first moving on every round, and every
// figure is the median of the rounds with the fastest and the slowest beside it.
//
// Usage: tombwright_bench_win32_lists [--runs N] [--files N] [--folders N]
#include "bench/spread.h"
#include "tests/support/scratch_folder.h"
#include "ui/win32/chooser/dir_list_box.h"
#include "ui/win32/chooser/file_list_box.h"
#include "ui/win32/chooser/open_dialog_design.h"
#include "ui/win32/runtime/accessible_name.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/design_table.h"
#include "ui/win32/runtime/font.h"
#include "ui/win32/runtime/unique_window.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tombwright::ui::win32;
using tombwright::testing::ScratchFolder;
namespace design = openDialogDesign;

double now() {
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Team files and subfolders in a scratch folder of their own, as a player's big folder holds.
void fillWithTeamFilesAndFolders(const ScratchFolder& folder, int files, int folders) {
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Team %05d.wwp", i);
        folder.add(name);
    }
    for (int i = 0; i < folders; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Folder %04d/", i);
        folder.add(name);
    }
}
// A plain top-level window for the lists, which draws the owner-drawn directory lists as the
// chooser does.
class Host {
public:
    Host() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"TombwrightListsBench";
        ::RegisterClassExW(&windowClass);
        window_.reset(::CreateWindowExW(0, windowClass.lpszClassName, L"Lists", WS_OVERLAPPEDWINDOW,
                                        0, 0, 680, 300, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), this));
        ::ShowWindow(window_.get(), SW_SHOW);
    }

    HWND get() const { return window_.get(); }
    // Who draws the entries of an owner-drawn list.
    void drawWith(std::function<void(const DRAWITEMSTRUCT&)> draw) { draw_ = std::move(draw); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(
                                    reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* host = reinterpret_cast<Host*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_DRAWITEM && host != nullptr && host->draw_) {
            host->draw_(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    UniqueWindow window_;
    std::function<void(const DRAWITEMSTRUCT&)> draw_;
};

// A list box of the chooser's design at `left`; named for screen readers as the chooser names
// its lists when `named`, else left as the system made it.
HWND makeList(HWND host, design::ControlId id, int left, HFONT font, bool named) {
    PixelRect place = placeForDpi(design::control(id), design::client, 96);
    place.left = left;
    const HWND list = createControl(host, design::control(id), place);
    ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (named) {
        for (const design::AccessibleName& accessible : design::accessibleNames)
            if (accessible.id == id)
                setAccessibleName(list, accessible.name);
    }
    return list;
}

// The floor: the folder's own listing, each name the list would show added as it comes.
void floorFill(HWND list, const fs::path& folder, bool folders, int entries) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ::SendMessageW(list, LB_INITSTORAGE, static_cast<WPARAM>(entries), 0);
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder == folders && found.cFileName[0] != L'.')
                ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

double timed(HWND list, const std::function<void()>& fill) {
    const double start = now();
    fill();
    ::UpdateWindow(list);
    return now() - start;
}

struct Measure {
    const char* name;
    std::function<double()> sample;
    std::vector<double> milliseconds;
};

using tombwright::bench::Spread;
using tombwright::bench::spreadOf;

void pumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    int runs = 15;
    int files = 10000;
    int folders = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::max(1, _wtoi(argv[i + 1]));
        if (std::wcscmp(argv[i], L"--runs") == 0)
            runs = value;
        else if (std::wcscmp(argv[i], L"--files") == 0)
            files = value;
        else if (std::wcscmp(argv[i], L"--folders") == 0)
            folders = value;
    }
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&classes);

    const ScratchFolder folder;
    fillWithTeamFilesAndFolders(folder, files, folders);
    Host host;
    const UniqueFont font = createFont(design::formFont, 96);
    FileListBox file1(makeList(host.get(), design::File1, 0, font.get(), true));
    DirListBox dir1(makeList(host.get(), design::Dir1, 170, font.get(), true));
    const HWND plainFiles = makeList(host.get(), design::File1, 340, font.get(), false);
    const HWND plainFolders = makeList(host.get(), design::Dir1, 510, font.get(), false);
    const UINT entryHeight = static_cast<UINT>(DirListBox::entryHeight(font.get(), 96));
    for (HWND list : {dir1.handle(), plainFolders})
        ::SendMessageW(list, LB_SETITEMHEIGHT, 0, entryHeight);
    // The plain list of folders is owner-drawn as Dir1 is, and drawn as plainly as can be.
    host.drawWith([&](const DRAWITEMSTRUCT& item) {
        if (item.hwndItem == dir1.handle()) {
            dir1.draw(item);
            return;
        }
        wchar_t text[MAX_PATH];
        ::SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
        ::ExtTextOutW(item.hDC, item.rcItem.left, item.rcItem.top, ETO_OPAQUE, &item.rcItem, text,
                      static_cast<UINT>(std::wcslen(text)), nullptr);
    });
    pumpMessages();

    const std::wstring path = folder.path().native();
    Measure measures[] = {
        {"File1", [&] { return timed(file1.handle(), [&] { file1.setPath(path); }); }, {}},
        {"floor: listing and adds, files",
         [&] {
             return timed(plainFiles, [&] { floorFill(plainFiles, folder.path(), false, files); });
         },
         {}},
        {"Dir1", [&] { return timed(dir1.handle(), [&] { dir1.setPath(path); }); }, {}},
        {"floor: listing and adds, folders",
         [&] {
             return timed(plainFolders,
                          [&] { floorFill(plainFolders, folder.path(), true, folders); });
         },
         {}},
    };
    constexpr std::size_t measureCount = std::size(measures);
    // One unmeasured round warms the disk cache and the lists' storage.
    for (Measure& measure : measures)
        measure.sample();
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < measureCount; ++k) {
            Measure& measure = measures[(static_cast<std::size_t>(round) + k) % measureCount];
            measure.milliseconds.push_back(measure.sample());
            pumpMessages();
        }
    }

    std::printf("Filling the lists with a folder of %d team files and %d folders, under Wine;\n"
                "%d interleaved runs each: median (fastest to slowest), ms\n",
                files, folders, runs);
    for (const Measure& measure : measures) {
        const Spread spread = spreadOf(measure.milliseconds);
        std::printf("  %-34s %8.1f  (%.1f to %.1f)\n", measure.name, spread.median, spread.fastest,
                    spread.slowest);
    }
    const auto medianOf = [&](std::size_t index) {
        return spreadOf(measures[index].milliseconds).median;
    };
    std::printf("  %-34s %8.2f\n", "File1: ratio to the floor", medianOf(0) / medianOf(1));
    std::printf("  %-34s %8.2f\n", "Dir1: ratio to the floor", medianOf(2) / medianOf(3));
    return 0;
}
