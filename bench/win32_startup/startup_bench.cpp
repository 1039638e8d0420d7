// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark of the Win32 program: the time from starting its process to its main
// window being shown, and to the process first waiting for input with nothing left to paint,
// beside a bare window with one label measured in the same run, with and without the program's
// manifest. The time between the two is the first paint.
//
// The programs are started by this one, by turns (which goes first changes every round),
// so the same Wine server, desktop process and disk cache serve both. A sample is shown when a
// visible top-level window of the new process carries the expected caption, and idle when
// WaitForInputIdle returns: the process asked for a message and had none, painting included.
// The window is then closed and the process waited for before the next sample starts.
//
// Usage: tombwright_bench_win32_startup [--runs N] [TOMBWRIGHT_EXE]
// The bare windows (tombwright_bare_label_window.exe, and ..._manifest.exe with the program's
// manifest) are looked for beside this program, and so is tombwright.exe unless named.
#include "bench/spread.h"
#include "engine/win32/unique_handle.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// WIN32_LEAN_AND_MEAN leaves these out of <windows.h>, and they need it first.
#include <mmsystem.h>

namespace {

namespace fs = std::filesystem;
using tombwright::win32::UniqueHandle;

struct Sample {
    double shown;
    double idle;
};

struct Program {
    const wchar_t* name;
    fs::path executable;
    const wchar_t* caption;
    std::vector<Sample> samples;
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

// Waits on its own thread for the process to go idle, so that the moment is taken as it comes
// while the main thread polls for the window.
class IdleWatch {
public:
    explicit IdleWatch(HANDLE process)
        : process_(process), thread_(::CreateThread(nullptr, 0, &watch, this, 0, nullptr)) {}
    ~IdleWatch() {
        if (thread_.get() != nullptr)
            ::WaitForSingleObject(thread_.get(), INFINITE);
    }
    IdleWatch(const IdleWatch&) = delete;
    IdleWatch& operator=(const IdleWatch&) = delete;

    // When the process went idle; nothing if it did not within ten seconds.
    std::optional<LARGE_INTEGER> idleAt() {
        if (thread_.get() == nullptr || ::WaitForSingleObject(thread_.get(), INFINITE) != 0 ||
            !idle_)
            return std::nullopt;
        return idleAt_;
    }

private:
    static DWORD WINAPI watch(void* self) {
        auto& watch = *static_cast<IdleWatch*>(self);
        watch.idle_ = ::WaitForInputIdle(watch.process_, 10000) == 0;
        ::QueryPerformanceCounter(&watch.idleAt_);
        return 0;
    }

    HANDLE process_;
    bool idle_ = false;
    LARGE_INTEGER idleAt_{};
    UniqueHandle thread_;
};

// One sample, or nothing if no window came within ten seconds.
std::optional<Sample> timeStartUp(const Program& program) {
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
    const UniqueHandle process(info.hProcess);
    const UniqueHandle thread(info.hThread);

    std::optional<LARGE_INTEGER> idle;
    WindowSearch search{info.dwProcessId, program.caption, nullptr};
    LARGE_INTEGER shown = started;
    {
        IdleWatch watch(process.get());
        while (search.found == nullptr && millisecondsBetween(started, shown) < 10000) {
            ::EnumWindows(matchShownWindow, reinterpret_cast<LPARAM>(&search));
            ::QueryPerformanceCounter(&shown);
            if (search.found == nullptr)
                ::Sleep(1);
        }
        idle = watch.idleAt();
    }
    if (search.found != nullptr)
        ::PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.get(), 1);
    if (search.found == nullptr) {
        std::fwprintf(stderr, L"%ls showed no window \"%ls\"\n", program.name, program.caption);
        return std::nullopt;
    }
    if (!idle) {
        std::fwprintf(stderr, L"%ls never waited for input\n", program.name);
        return std::nullopt;
    }
    // A process that waited for input before its window was shown has painted nothing yet: the
    // poll for the window is what ends its start-up then.
    const double shownAfter = millisecondsBetween(started, shown);
    return Sample{shownAfter, std::max(shownAfter, millisecondsBetween(started, *idle))};
}

using tombwright::bench::Spread;
using tombwright::bench::spreadOf;

template <typename Measure> Spread spreadOf(const Program& program, Measure measure) {
    std::vector<double> values;
    for (const Sample& sample : program.samples)
        values.push_back(measure(sample));
    return spreadOf(values);
}

double shownOf(const Sample& sample) {
    return sample.shown;
}
double idleOf(const Sample& sample) {
    return sample.idle;
}
double paintOf(const Sample& sample) {
    return sample.idle - sample.shown;
}

void printSpread(const Spread& spread) {
    std::printf("  %6.1f (%5.1f to %6.1f)", spread.median, spread.fastest, spread.slowest);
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
            const std::optional<Sample> sample = timeStartUp(program);
            if (!sample)
                return 1;
            program.samples.push_back(*sample);
        }
    }
    ::timeEndPeriod(1);

    std::printf("Start-up under Wine, %d interleaved runs each: median (fastest to slowest), ms\n",
                runs);
    std::printf("  %-30s  %-24s  %-24s  %s\n", "", "exec to shown", "exec to input idle",
                "first paint (shown to idle)");
    for (const Program& program : programs) {
        std::printf("  %-30ls", program.name);
        printSpread(spreadOf(program, shownOf));
        printSpread(spreadOf(program, idleOf));
        printSpread(spreadOf(program, paintOf));
        std::printf("\n");
    }
    const auto ratioOf = [&](std::size_t floor, double (*measure)(const Sample&)) {
        return spreadOf(programs[0], measure).median / spreadOf(programs[floor], measure).median;
    };
    for (std::size_t floor : {std::size_t{1}, std::size_t{2}}) {
        std::printf("  %-30s  %-24.2f  %-24.2f  %.2f\n",
                    floor == 1 ? "ratio to the bare window" : "ratio to the same, with manifest",
                    ratioOf(floor, shownOf), ratioOf(floor, idleOf), ratioOf(floor, paintOf));
    }
    return 0;
}
