// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/utf16.h"

#include <optional>
#include <string>
#include <string_view>

namespace tombwright::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide API takes UTF-16 code units");

// A path as the wide API takes it, code unit for code unit. A path holding a NUL has no such
// form: the API would read only the part before it and name some other file. Nor is a path
// with an unpaired surrogate taken: it has no UTF-8 form, which Wine's Unix names are, and the
// Linux program refuses it too, where it would come back as U+FFFD and name another file.
inline std::optional<std::wstring> widePath(std::u16string_view path) {
    if (path.find(u'\0') != std::u16string_view::npos || !convertsBothWays(path))
        return std::nullopt;
    return std::wstring(path.begin(), path.end());
}

} // namespace tombwright::win32
