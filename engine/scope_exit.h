// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace tombwright {

// Runs `action` once when it goes out of scope, on every way out: for what is put back rather
// than closed, such as a setting changed for the length of a call.
template <typename Action> class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

} // namespace tombwright
