// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark of the Win32 program: the time from starting its process to its main
// window being shown, beside a bare window with one label measured in the same run, with and
// without the program's manifest.
//
// The programs are started by this one, by turns (which goes first changes every round),
// so the same Wine server, desktop process and disk cache serve both. A sample ends when a
// visible top-level window of the new process carries the expected caption; the window is
// then closed and the process waited for before the next sample starts.
//
// Usage: tombwright_bench_win32_startup [--runs N] [TOMBWRIGHT_EXE]
// The bare windows (tombwright_bare_label_window.exe, and ..._manifest.exe with the program's
// manifest) are looked for beside this program, and so is tombwright.exe unless named.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != nullptr)
            ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

struct Program {
    const wchar_t* name;
    fs::path executable;
    const wchar_t* caption;
    std::vector<double> milliseconds;
};

struct WindowSearch {
    DWORD processId;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK matchShownWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !::IsWindowVisible(window))
        return TRUE;
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    if (std::wcscmp(caption, search.caption) != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

double millisecondsBetween(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// One sample: exec to the window shown, or nothing if no window came within ten seconds.
std::optional<double> timeStartUp(const Program& program) {
    std::wstring commandLine = L"\"" + program.executable.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    LARGE_INTEGER started;
    ::QueryPerformanceCounter(&started);
    if (!::CreateProcessW(program.executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          0, nullptr, nullptr, &startup, &info)) {
        std::fwprintf(stderr, L"cannot start %ls: error %lu\n", program.executable.c_str(),
                      ::GetLastError());
        return std::nullopt;
    }
    const OwnedHandle process(info.hProcess);
    const OwnedHandle thread(info.hThread);

    WindowSearch search{info.dwProcessId, program.caption, nullptr};
    LARGE_INTEGER shown = started;
    while (search.found == nullptr && millisecondsBetween(started, shown) < 10000) {
        ::EnumWindows(matchShownWindow, reinterpret_cast<LPARAM>(&search));
        ::QueryPerformanceCounter(&shown);
        if (search.found == nullptr)
            ::Sleep(1);
    }
    if (search.found != nullptr)
        ::PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.get(), 1);
    if (search.found == nullptr) {
        std::fwprintf(stderr, L"%ls showed no window \"%ls\"\n", program.name, program.caption);
        return std::nullopt;
    }
    return millisecondsBetween(started, shown);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

fs::path besideThisProgram(const wchar_t* name) {
    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / name;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    int runs = 31;
    fs::path tombwright = besideThisProgram(L"tombwright.exe");
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc)
            runs = std::max(1, _wtoi(argv[++i]));
        else
            tombwright = argv[i];
    }

    // Starts the prefix's desktop process, if it is not up yet, and keeps it up while this
    // program runs: otherwise each sample would pay for starting it again.
    ::GetDesktopWindow();
    ::timeBeginPeriod(1); // Sleep(1) between polls, not the default 15.6 ms tick
    Program programs[] = {
        {L"tombwright.exe", tombwright, L"Tombwright - WWP", {}},
        {L"bare window with one label",
         besideThisProgram(L"tombwright_bare_label_window.exe"),
         L"Bare window",
         {}},
        // The same bare window with the program's manifest: common controls 6 from the side-by-
        // side store, a cost the program takes on for its visual styles.
        {L"the same, with the manifest",
         besideThisProgram(L"tombwright_bare_label_window_manifest.exe"),
         L"Bare window",
         {}},
    };
    constexpr std::size_t programCount = std::size(programs);
    // One unmeasured start of each warms the disk cache and the Wine server.
    for (const Program& program : programs) {
        if (!timeStartUp(program))
            return 1;
    }
    // Which program goes first moves on every round.
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < programCount; ++k) {
            Program& program = programs[(static_cast<std::size_t>(round) + k) % programCount];
            const std::optional<double> sample = timeStartUp(program);
            if (!sample)
                return 1;
            program.milliseconds.push_back(*sample);
        }
    }
    ::timeEndPeriod(1);

    std::printf("Start-up under Wine, exec to the window shown; medians of %d interleaved runs\n",
                runs);
    for (const Program& program : programs) {
        const auto [fastest, slowest] =
            std::minmax_element(program.milliseconds.begin(), program.milliseconds.end());
        std::printf("  %-32ls %7.1f ms   (fastest %.1f, slowest %.1f)\n", program.name,
                    median(program.milliseconds), *fastest, *slowest);
    }
    const double measured = median(programs[0].milliseconds);
    std::printf("  %-32s %7.2f\n", "ratio to the bare window",
                measured / median(programs[1].milliseconds));
    std::printf("  %-32s %7.2f\n", "ratio to the same, with manifest",
                measured / median(programs[2].milliseconds));
    return 0;
}
