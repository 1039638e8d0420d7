// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scope_exit.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// A scope that counts its guard's runs in `runs` and leaves in one of the ways a scope can.
struct WayOutCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to; the count comes in by
    // reference so it outlives the scope.
    void (*scope)(int& runs);
};

class ScopeExitWaysOut : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(ScopeExitWaysOut, RunOnceOnLeaving) {
    int runs = 0;
    try {
        // The throwing row unwinds through its guard before the catch is entered, so the count is
        // already final there.
        GetParam().scope(runs);
    } catch (const std::runtime_error&) {
    }
    // Checked after every way out: 0 would mean a skipped guard, 2 one that ran twice.
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, ScopeExitWaysOut,
    ::testing::Values(WayOutCase{"endOfScope",
                                 [](int& runs) {
                                     const ScopeExit count([&runs] { ++runs; });
                                     // Still 0 inside the scope: making the guard must not run its
                                     // action.
                                     EXPECT_EQ(runs, 0);
                                 }},
                      WayOutCase{"exception",
                                 [](int& runs) {
                                     const ScopeExit count([&runs] { ++runs; });
                                     throw std::runtime_error("leaves early");
                                 }},
                      WayOutCase{"innerScope",
                                 [](int& runs) {
                                     {
                                         const ScopeExit count([&runs] { ++runs; });
                                     }
                                     // Already 1 at the inner brace, and the check after the call
                                     // shows it is not run again when the lambda returns.
                                     EXPECT_EQ(runs, 1);
                                 }}),
    RowName());

} // namespace
} // namespace tombwright::testing
