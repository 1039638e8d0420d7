// SPDX-License-Identifier: GPL-3.0-or-later
extern "C" __declspec(dllimport) int tombwrightImportFixture();

// Exits with 0 only when the imported function returns 7.
int main() {
    return tombwrightImportFixture() == 7 ? 0 : 1;
}
