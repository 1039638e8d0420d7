// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how many processes run the program file NAME (compared without regard to letter case)
// in this session, which under Wine is this Wine prefix.
// Usage: tombwright_processes_named NAME
#include "engine/win32/unique_handle.h"

#include <cstdio>
#include <cwchar>
#include <tlhelp32.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: tombwright_processes_named NAME\n", stderr);
        return 2;
    }
    const tombwright::win32::UniqueHandle snapshot(
        ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        std::fprintf(stderr, "no snapshot of the processes: error %lu\n", ::GetLastError());
        return 1;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry))
        if (::_wcsicmp(entry.szExeFile, argv[1]) == 0)
            ++count;
    std::printf("%d\n", count);
    return 0;
}
