// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a Tombwright program file, waits until its main window is shown, closes it as the
// close box would and waits for the program to end. Exits 0 only if all of that happened.
// Usage: tombwright_window_seen EXECUTABLE
#include "tests/ui/win32/driver/outside_process.h"

#include <cstdio>
#include <exception>

int wmain(int argc, wchar_t* argv[]) {
    using namespace std::chrono_literals;
    using namespace tombwright::testing;
    if (argc != 2) {
        std::fputs("usage: tombwright_window_seen EXECUTABLE\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path executable = argv[1];
        StartedProgram program(executable, executable.parent_path());
        const HWND window = waitForShownWindow(program.processId(), L"Tombwright - WWP", 30s);
        if (window == nullptr) {
            std::fwprintf(stderr, L"%ls showed no window \"Tombwright - WWP\"\n", argv[1]);
            return 1;
        }
        std::puts("main window shown");
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (!program.waitForExit(10s)) {
            std::fputs("the program did not end after its window was closed\n", stderr);
            return 1;
        }
        std::puts("program ended");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
