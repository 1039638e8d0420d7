// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/win32/device_paths.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <string>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;
using tombwright::win32::namesDevice;
using tombwright::win32::resolvesToDevice;

// Runs two tables of Windows paths through two checks that tell a device from a file. The first
// check, namesDevice, goes by the name, and the second, resolvesToDevice, by what the system makes
// of the path. Both tables share one row type, in which true means that the path leads to a
// device. Their rows overlap but are not the same, since the two checks are not expected to agree
// on every path.
struct PathCase {
    const char* name;
    // The rows point at string literals, which live as long as the program, so copying a row is
    // harmless.
    const wchar_t* path;
    bool device;
};

class DevicePaths : public ::testing::TestWithParam<PathCase> {};

// The files named here need not exist, as the expected answer depends on the path's text alone.
TEST_P(DevicePaths, AreToldFromFilesByName) {
    EXPECT_EQ(namesDevice(GetParam().path), GetParam().device);
}

// The last part of the path decides, so C:\NUL\Wg.wwp is a file while C:\Games\aux.wwp is a
// device. In that part the name ends at the first dot or colon and loses its trailing spaces:
// "NUL. .wwp" is left with NUL. It must then match in full, which makes CONSOLE, COM0 and COM10
// files. A leading space is kept, so " COM1" is a file too. Of the paths starting with \\?\, those
// with a drive or UNC are files, while GLOBALROOT and a volume GUID count as devices.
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
        PathCase{"com10IsAFile", L"C:\\Games\\COM10:", false},
        PathCase{"folderNamedLikeADevice", L"C:\\NUL\\Wg.wwp", false},
        PathCase{"folderNamedLikeADeviceWithAColon", L"C:\\COM1:\\Wg.wwp", false},
        PathCase{"streamOfAFile", L"C:\\Games\\Wg.wwp:backup", false},
        PathCase{"leadingSpace", L"C:\\Games\\ COM1", false},
        PathCase{"otherSuperscript", L"C:\\Games\\COM\u2074", false},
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
        PathCase{"trailingSpaces", L"C:\\Games\\COM1  ", true},
        PathCase{"consoleInput", L"CONIN$", true}, PathCase{"consoleOutput", L"conout$", true},
        // A colon ends the name as an extension does.
        PathCase{"colonInAFolder", L"C:\\t\\COM1:", true}, PathCase{"auxColon", L"AUX:", true},
        PathCase{"nulColon", L"NUL:", true}, PathCase{"colonThenExtension", L"COM1:.wwp", true},
        PathCase{"spaceThenColon", L"COM1 :", true}, PathCase{"dotThenColon", L"COM1.:", true},
        PathCase{"colon", L"COM1:", true}, PathCase{"colonInLowerCase", L"c:\\t\\com1:", true},
        PathCase{"colonThenStream", L"C:\\t\\COM1:x", true},
        PathCase{"colonAfterADrive", L"C:COM1:", true},
        // Newer Windows takes the Latin-1 superscripts as port numbers.
        PathCase{"superscriptOne", L"COM\u00B9", true},
        PathCase{"superscriptTwoInAFolder", L"C:\\t\\COM\u00B2", true},
        PathCase{"superscriptThreeWithExtension", L"C:\\t\\LPT\u00B3.wwp", true},
        PathCase{"superscriptWithColon", L"C:\\t\\lpt\u00B9:", true}),
    RowName());

// What the system itself resolves into a device namespace. Superscript port names are left
// out: only newer Windows resolves them, and the name check above refuses them everywhere.
class ResolvedPaths : public ::testing::TestWithParam<PathCase> {};

// These answers come from the Windows the test runs on, so a failure here can mean a different
// system and not only a change in the code.
TEST_P(ResolvedPaths, AreToldFromFilesAsTheSystemResolvesThem) {
    EXPECT_EQ(resolvesToDevice(GetParam().path), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvedPaths,
    ::testing::Values(
        PathCase{"plainFile", L"C:\\Games\\Wg.wwp", false},
        PathCase{"relativeFile", L"Wg.wwp", false},
        PathCase{"trailingDot", L"C:\\Games\\Wg.wwp.", false},
        PathCase{"streamOfAFile", L"C:\\Games\\Wg.wwp:backup", false},
        PathCase{"uncShare", L"\\\\server\\share\\Wg.wwp", false},
        PathCase{"longDrivePath", L"\\\\?\\C:\\Games\\COM1", false},
        PathCase{"folderNamedLikeADevice", L"C:\\NUL\\Wg.wwp", false},
        PathCase{"devicePipe", L"\\\\.\\pipe\\game", true},
        PathCase{"globalRoot", L"\\\\?\\GLOBALROOT\\Device\\Null", true},
        PathCase{"plainName", L"C:\\t\\COM1", true}, PathCase{"extension", L"C:\\t\\nul.txt", true},
        PathCase{"colonInAFolder", L"C:\\t\\COM1:", true}, PathCase{"auxColon", L"AUX:", true},
        PathCase{"nulColon", L"NUL:", true}, PathCase{"colonThenExtension", L"COM1:.wwp", true},
        PathCase{"spaceThenColon", L"COM1 :", true}, PathCase{"dotThenColon", L"COM1.:", true},
        PathCase{"colon", L"COM1:", true}, PathCase{"slashes", L"C:/t/prn:", true}),
    RowName());

} // namespace
} // namespace tombwright::testing
