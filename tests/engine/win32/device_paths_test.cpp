// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/win32/device_paths.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <string>

namespace tombwright::win32 {
namespace {

using tombwright::testing::PrintTo;
using tombwright::testing::RowName;

struct PathCase {
    const char* name;
    const wchar_t* path;
    bool device;
};

class DevicePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DevicePaths, AreToldFromFilesByName) {
    EXPECT_EQ(namesDevice(GetParam().path), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DevicePaths,
    ::testing::Values(
        PathCase{"plainFile", L"C:\\Games\\Wg.wwp", false},
        PathCase{"relativeFile", L"Wg.wwp", false},
        PathCase{"uncShare", L"\\\\server\\share\\Wg.wwp", false},
        PathCase{"longDrivePath", L"\\\\?\\C:\\Games\\Wg.wwp", false},
        PathCase{"longUncPath", L"\\\\?\\UNC\\server\\share\\Wg.wwp", false},
        PathCase{"nameStartingLikeADevice", L"C:\\Games\\CONSOLE.wwp", false},
        PathCase{"com0IsAFile", L"C:\\Games\\COM0", false},
        PathCase{"folderNamedLikeADevice", L"C:\\NUL\\Wg.wwp", false},
        PathCase{"devicePipe", L"\\\\.\\pipe\\game", true},
        PathCase{"deviceNamespaceWithSlashes", L"//./COM1", true},
        PathCase{"ntNamespace", L"\\??\\C:\\Games\\Wg.wwp", true},
        PathCase{"globalRoot", L"\\\\?\\GLOBALROOT\\Device\\Null", true},
        PathCase{"volumeGuid", L"\\\\?\\Volume{12345678-0000-0000-0000-000000000000}\\x", true},
        PathCase{"nul", L"NUL", true}, PathCase{"conInLowerCase", L"con", true},
        PathCase{"auxWithExtension", L"C:\\Games\\aux.wwp", true},
        PathCase{"prnAfterADrive", L"C:prn", true}, PathCase{"com9", L"C:\\Games\\COM9.txt", true},
        PathCase{"lpt1", L"LPT1", true},
        PathCase{"trailingDotsAndSpaces", L"C:\\Games\\NUL. .wwp", true},
        PathCase{"consoleInput", L"CONIN$", true}, PathCase{"consoleOutput", L"conout$", true}),
    RowName());

} // namespace
} // namespace tombwright::win32
