// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/win32/device_paths.h"

#include "engine/ascii.h"

#include <algorithm>
#include <array>
#include <string>
#include <windows.h>

namespace tombwright::win32 {

namespace {

wchar_t folded(wchar_t c) {
    if (c == L'/')
        return L'\\';
    return asciiUpper(c);
}

// Both separators as one, letters in upper case: how the system compares these names.
std::wstring foldedPath(std::wstring_view path) {
    std::wstring out(path);
    std::transform(out.begin(), out.end(), out.begin(), folded);
    return out;
}

bool isDriveLetter(wchar_t c) {
    return c >= L'A' && c <= L'Z';
}

bool namesDeviceNamespace(const std::wstring& path) {
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"\\??\\"))
        return true;
    if (!path.starts_with(L"\\\\?\\"))
        return false;
    const std::wstring_view rest = std::wstring_view(path).substr(4);
    const bool drive =
        rest.size() >= 3 && isDriveLetter(rest[0]) && rest[1] == L':' && rest[2] == L'\\';
    return !drive && !rest.starts_with(L"UNC\\");
}

// Newer Windows reads the Latin-1 superscripts one, two and three as port numbers too.
bool isPortDigit(wchar_t c) {
    return (c >= L'1' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

bool isReservedName(std::wstring_view component) {
    // "C:NUL" is NUL in the current folder of drive C.
    if (component.size() >= 2 && isDriveLetter(component[0]) && component[1] == L':')
        component.remove_prefix(2);
    // The system reads the name only up to an extension or a colon ("COM1:", "NUL:.txt"),
    // and without the spaces before them.
    component = component.substr(0, component.find_first_of(L".:"));
    while (!component.empty() && component.back() == L' ')
        component.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> plain = {L"CON", L"PRN",    L"AUX",
                                                               L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(plain.begin(), plain.end(), component) != plain.end())
        return true;
    return component.size() == 4 &&
           (component.starts_with(L"COM") || component.starts_with(L"LPT")) &&
           isPortDigit(component[3]);
}

} // namespace

bool namesDevice(std::wstring_view path) {
    const std::wstring folded = foldedPath(path);
    if (namesDeviceNamespace(folded))
        return true;
    const std::size_t separator = folded.find_last_of(L'\\');
    return isReservedName(separator == std::wstring::npos
                              ? std::wstring_view(folded)
                              : std::wstring_view(folded).substr(separator + 1));
}

bool resolvesToDevice(std::wstring_view path) {
    const std::wstring asked(path);
    std::wstring full(MAX_PATH, L'\0');
    // The length it needs can change between calls with the current folder; ask until it fits.
    for (;;) {
        const DWORD length = ::GetFullPathNameW(asked.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0)
            return true;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    return namesDeviceNamespace(foldedPath(full));
}

} // namespace tombwright::win32
