// SPDX-License-Identifier: GPL-3.0-or-later
// A DLL of the build's own, so the import check has a program file it must refuse.
extern "C" __declspec(dllexport) int tombwrightImportFixture() {
    return 7;
}
