// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how many processes run the program file NAME (compared without regard to letter case)
// in this session, which under Wine is this Wine prefix.
// Usage: tombwright_processes_named NAME
#include "tests/ui/win32/packaging/processes_named.h"

#include <cstdio>
#include <exception>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: tombwright_processes_named NAME\n", stderr);
        return 2;
    }
    try {
        std::printf("%zu\n", tombwright::testing::processesNamed(argv[1]).size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
