// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace tombwright::testing {

// A file's contents, as the tests build and read them.
using Bytes = std::vector<std::uint8_t>;

} // namespace tombwright::testing
