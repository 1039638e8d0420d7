// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>

namespace tombwright::posix {

// Makes a system call again for as long as a signal cuts it short (-1 with EINTR, having done
// nothing), and returns the first other result, with errno as that call left it.
template <typename Call> auto retryOnInterrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

} // namespace tombwright::posix
