// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <thread>

namespace tombwright::testing {

// Asks `done` every few milliseconds until it holds or `timeout` has passed; whether it held.
// What another process does shows only when asked again, so the driver waits by asking.
template <typename Condition> bool pollUntil(std::chrono::milliseconds timeout, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace tombwright::testing
