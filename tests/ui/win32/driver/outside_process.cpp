// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/win32/driver/outside_process.h"

#include "tests/ui/win32/driver/polling.h"

#include <stdexcept>

namespace tombwright::testing {

namespace fs = std::filesystem;

// Starts a program and follows it from outside, by its process handle and its top-level windows.
// The process id kept here is what waitForShownWindow needs to tell this program's window from
// another with the same caption. Window searches run EnumWindows with a callback that fills a
// struct on the caller's stack, and the waits for windows repeat their question through pollUntil.
// The usual order is to start, wait for the window, have it close and call waitForExit; the
// destructor ends whatever still runs.
StartedProgram::StartedProgram(const fs::path& executable, const fs::path& workingDirectory) {
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
    // the command line, so it gets a string of its own.
    std::wstring commandLine = L"\"" + executable.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, workingDirectory.c_str(), &startup, &info))
        throw std::runtime_error("cannot start " + executable.string() + ": error " +
                                 std::to_string(::GetLastError()));
    ::CloseHandle(info.hThread);
    // The waits and the destructor need this handle. While it is open, Windows gives the process
    // id to no other process.
    process_.reset(info.hProcess);
    processId_ = info.dwProcessId;
}

StartedProgram::~StartedProgram() {
    // A wait of 0 only asks whether the process still runs. TerminateProcess returns before the
    // process has ended, hence the second wait.
    if (::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.get(), 1);
        ::WaitForSingleObject(process_.get(), 5000);
    }
}

bool StartedProgram::waitForExit(std::chrono::milliseconds timeout) {
    return ::WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) ==
           WAIT_OBJECT_0;
}

namespace {

struct WindowSearch {
    std::wstring_view caption;
    const wchar_t* windowClass;
    std::vector<HWND> found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    if (!::IsWindowVisible(window))
        return TRUE;
    if (search.windowClass != nullptr) {
        wchar_t className[64] = {};
        ::GetClassNameW(window, className, 64);
        // Unlike the search for child controls, this comparison minds case.
        if (std::wstring_view(className) != search.windowClass)
            return TRUE;
    }
    // For another process's window these calls read the stored caption without sending it a
    // message, so a hung program cannot block the search. The length excludes the terminator,
    // hence the extra character.
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    if (caption == search.caption)
        search.found.push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> shownWindows(std::wstring_view caption, const wchar_t* windowClass) {
    WindowSearch search{caption, windowClass, {}};
    ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForShownWindow(DWORD processId, std::wstring_view caption,
                        std::chrono::milliseconds timeout, const wchar_t* windowClass) {
    HWND found = nullptr;
    // shownWindows looks across all processes, so each match is checked for its owner. After a
    // timeout `found` is still null, which makes pollUntil's answer unnecessary here.
    pollUntil(timeout, [&] {
        for (HWND window : shownWindows(caption, windowClass)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == processId) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

bool waitUntilGone(HWND window, std::chrono::milliseconds timeout) {
    return pollUntil(timeout, [window] { return !::IsWindow(window); });
}

fs::path folderOfThisProgram() {
    // Room well beyond MAX_PATH, so that a deep folder's path is not cut. The returned length
    // excludes the terminator and trims the string.
    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path();
}

} // namespace tombwright::testing
