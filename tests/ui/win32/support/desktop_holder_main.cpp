// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a Wine prefix's desktop up between GUI tests. The first program of a prefix that shows
// a window starts the desktop process, which inherits that program's output and outlives it by
// about a second, so a test run through ctest would wait that long for its pipes to close.
// Started once, with its output going to a log, this program starts the desktop instead and
// holds it: it writes the file named by its argument once the desktop is up, then waits.
#include <windows.h>

namespace {

// Longer than any test run needs; whoever started it starts it again once it has gone.
constexpr DWORD holdMilliseconds = 30 * 60 * 1000;

} // namespace

int wmain(int argc, wchar_t** argv) {
    ::GetDesktopWindow();
    if (argc > 1) {
        HANDLE ready = ::CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready != INVALID_HANDLE_VALUE)
            ::CloseHandle(ready);
    }
    ::Sleep(holdMilliseconds);
    return 0;
}
