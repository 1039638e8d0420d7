// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the main window and then the team file chooser of tombwright.exe, one at a time, for
// a screen capture taken from outside Wine. For each window it writes NAME.geometry (the
// window's place on the screen, WIDTHxHEIGHT+X+Y) into the hand-over folder and waits until
// NAME.taken appears there.
//
// The chooser is shown on a small game folder made for the purpose at the top of drive C: of
// the pictures' own Wine prefix, so that the pictures show no folders of the machine.
// Usage: tombwright_picture_poser TOMBWRIGHT_EXE HANDOVER_FOLDER
#include "tests/ui/win32/driver/outside_controls.h"
#include "tests/ui/win32/driver/outside_process.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace tombwright::testing;
namespace fs = std::filesystem;

// A game folder as a player might have it, with two team files.
fs::path makeGameFolder(const fs::path& scratch) {
    const fs::path teams = scratch / L"WWP" / L"User" / L"Teams";
    fs::create_directories(teams / L"Old");
    for (const wchar_t* name : {L"WG.WWP", L"Backup.wwp", L"readme.txt"})
        std::ofstream(teams / name).put('\0');
    return teams;
}

// Long enough for the window to finish painting after it became visible.
void letItPaint() {
    std::this_thread::sleep_for(700ms);
}

bool handOver(HWND window, const fs::path& handover, const char* name) {
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const fs::path geometry = handover / (std::string(name) + ".geometry");
    {
        std::ofstream out(handover / (std::string(name) + ".partial"));
        out << frame.right - frame.left << 'x' << frame.bottom - frame.top << '+' << frame.left
            << '+' << frame.top << '\n';
    }
    // Renamed whole, so the reader never sees half a line.
    fs::rename(handover / (std::string(name) + ".partial"), geometry);
    const fs::path taken = handover / (std::string(name) + ".taken");
    for (int i = 0; i < 600 && !fs::exists(taken); ++i)
        std::this_thread::sleep_for(100ms);
    return fs::exists(taken);
}

int pose(const fs::path& executable, const fs::path& handover) {
    const fs::path scratch = L"C:\\Games";
    fs::remove_all(scratch);
    StartedProgram program(executable, makeGameFolder(scratch));

    const HWND form1 = waitForShownWindow(program.processId(), L"Tombwright - WWP", 30s);
    if (form1 == nullptr) {
        std::fputs("the main window never showed\n", stderr);
        return 1;
    }
    letItPaint();
    if (!handOver(form1, handover, "main-window-win32"))
        return 1;

    click(findControl(form1, L"Button", L"Select Team File"));
    const HWND chooser = waitForShownWindow(program.processId(), L"Select Your Team File", 10s);
    if (chooser == nullptr) {
        std::fputs("the chooser never showed\n", stderr);
        return 1;
    }
    bool chosen = false;
    for (HWND list : controlsOfClass(chooser, L"ListBox")) {
        const auto entries = listEntries(list);
        if (entries == std::vector<std::wstring>{L"Backup.wwp", L"WG.WWP"}) {
            chooseListEntry(list, 1);
            chosen = true;
        }
    }
    if (!chosen) {
        std::fputs("no list of the chooser shows exactly the game folder's two team files\n",
                   stderr);
        return 1;
    }
    letItPaint();
    if (!handOver(chooser, handover, "team-file-chooser-win32"))
        return 1;

    ::PostMessageW(chooser, WM_CLOSE, 0, 0);
    ::PostMessageW(form1, WM_CLOSE, 0, 0);
    const bool ended = program.waitForExit(10s);
    fs::remove_all(scratch);
    return ended ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs("usage: tombwright_picture_poser TOMBWRIGHT_EXE HANDOVER_FOLDER\n", stderr);
        return 2;
    }
    try {
        return pose(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
