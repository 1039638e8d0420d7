// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/packaging/processes_named.h"

#include "engine/win32/unique_handle.h"

#include <stdexcept>
#include <string>
#include <tlhelp32.h>

namespace tombwright::testing {

// Takes one snapshot of the process list and walks it from the first entry, collecting the id of
// each process whose file name matches without regard to letter case. The ids show a single
// moment, so a process may have ended by the time a caller opens it.
std::vector<DWORD> processesNamed(std::wstring_view name) {
    const win32::UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        throw std::runtime_error("no snapshot of the processes: error " +
                                 std::to_string(::GetLastError()));
    const std::wstring wanted(name);
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    std::vector<DWORD> found;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry))
        if (::_wcsicmp(entry.szExeFile, wanted.c_str()) == 0)
            found.push_back(entry.th32ProcessID);
    return found;
}

} // namespace tombwright::testing
