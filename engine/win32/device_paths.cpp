// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/win32/device_paths.h"

#include "engine/ascii.h"

#include <algorithm>
#include <array>
#include <string>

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

bool isReservedName(std::wstring_view component) {
    // The system drops an extension and trailing dots and spaces before it looks at the name.
    component = component.substr(0, component.find(L'.'));
    while (!component.empty() && (component.back() == L' ' || component.back() == L'.'))
        component.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> plain = {L"CON", L"PRN",    L"AUX",
                                                               L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(plain.begin(), plain.end(), component) != plain.end())
        return true;
    return component.size() == 4 &&
           (component.starts_with(L"COM") || component.starts_with(L"LPT")) &&
           component[3] >= L'1' && component[3] <= L'9';
}

} // namespace

bool namesDevice(std::wstring_view path) {
    const std::wstring folded = foldedPath(path);
    if (namesDeviceNamespace(folded))
        return true;
    const std::size_t separator = folded.find_last_of(L"\\:");
    const std::wstring_view last = separator == std::wstring::npos
                                       ? std::wstring_view(folded)
                                       : std::wstring_view(folded).substr(separator + 1);
    return isReservedName(last);
}

} // namespace tombwright::win32
