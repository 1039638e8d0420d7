// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tombwright {

// Conversions between the UTF-16 texts of the windows and the UTF-8 that POSIX paths use.
// An unpaired surrogate or an invalid byte becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// Whether the text comes back from UTF-8 as it went in: not where it holds an unpaired
// surrogate, which comes back as U+FFFD, so that as a path it would name another file.
bool convertsBothWays(std::u16string_view text);

} // namespace tombwright
