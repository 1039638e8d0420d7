// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/common_controls.h"

#include <windows.h>

// Prepares the process, registers the standard and bar control classes before any form creates
// controls from them, then runs the program and returns its exit code.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tombwright::prepareProcessForFileSharing();
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    return tombwright::ui::win32::runProgram();
}
