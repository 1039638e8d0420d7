// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of every test program that shows real windows: the common controls are
// registered as the program registers them before its first window.
#include "ui/win32/runtime/common_controls.h"

#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
