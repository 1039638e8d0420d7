// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/win32/unique_handle.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// A program started as a user would start it, in a folder of the caller's choice. Ended by
// force when it is still running as this object goes, so a failed test leaves nothing behind.
class StartedProgram {
public:
    StartedProgram(const std::filesystem::path& executable,
                   const std::filesystem::path& workingDirectory);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    DWORD processId() const { return processId_; }
    // Whether it ended within `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout);

private:
    win32::UniqueHandle process_;
    DWORD processId_ = 0;
};

// The visible top-level windows of every process whose caption is `caption` and whose class is
// `windowClass` (any class when null).
std::vector<HWND> shownWindows(std::wstring_view caption, const wchar_t* windowClass = nullptr);

// The visible top-level window of the process whose caption is `caption` and whose class is
// `windowClass` (any class when null), or null when none came within `timeout`. A window found
// by its caption may still be filling itself; it counts once it is visible.
HWND waitForShownWindow(DWORD processId, std::wstring_view caption,
                        std::chrono::milliseconds timeout, const wchar_t* windowClass = nullptr);

// Whether the window is gone within `timeout`.
bool waitUntilGone(HWND window, std::chrono::milliseconds timeout);

// This program's own folder, where the build puts the programs it drives.
std::filesystem::path folderOfThisProgram();

} // namespace tombwright::testing
