// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <unistd.h>

namespace tombwright::posix {

struct FdTraits {
    using Handle = int;
    static constexpr int invalid() noexcept { return -1; }
    static constexpr bool isValid(int fd) noexcept { return fd >= 0; }
    static void close(int fd) noexcept { ::close(fd); }
};

// Owns one file descriptor and closes it on every path.
using UniqueFd = UniqueResource<FdTraits>;

} // namespace tombwright::posix
