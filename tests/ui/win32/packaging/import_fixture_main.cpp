// SPDX-License-Identifier: GPL-3.0-or-later
extern "C" __declspec(dllimport) int tombwrightImportFixture();

// Calling the DLL's function puts that DLL into this program's import table.
int wmain() {
    return tombwrightImportFixture() == 7 ? 0 : 1;
}
