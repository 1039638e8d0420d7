// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/posix/retry_on_interrupt.h"
#include "engine/scope_exit.h"
#include "tests/support/row_name.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// What one call returns and the errno it leaves.
struct Outcome {
    int result;
    int error;
};

struct RetryCase {
    const char* name;
    std::vector<Outcome> calls; // as the system answers them, one by one
    std::size_t callsMade;
    Outcome returned;
};

class RetryOnInterrupt : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryOnInterrupt, CallsAgainOnlyWhileInterrupted) {
    const RetryCase& row = GetParam();
    std::size_t made = 0;
    const int result = posix::retryOnInterrupt([&] {
        const Outcome& outcome = row.calls.at(made++);
        errno = outcome.error;
        return outcome.result;
    });
    const int error = errno;
    EXPECT_EQ(made, row.callsMade);
    EXPECT_EQ(result, row.returned.result);
    if (result == -1) {
        EXPECT_EQ(error, row.returned.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RetryOnInterrupt,
    ::testing::Values(
        RetryCase{"succeedsAtOnce", {{3, 0}}, 1, {3, 0}},
        RetryCase{"interruptedTwiceThenSucceeds", {{-1, EINTR}, {-1, EINTR}, {3, 0}}, 3, {3, 0}},
        // errno is only read after a failure: a success may leave an old EINTR behind.
        RetryCase{"succeedsLeavingAnOldInterrupt", {{0, EINTR}}, 1, {0, 0}},
        RetryCase{"failsOtherwise", {{-1, EIO}}, 1, {-1, EIO}},
        RetryCase{"interruptedThenFailsOtherwise", {{-1, EINTR}, {-1, EACCES}}, 2, {-1, EACCES}}),
    RowName());

void ignoreSignal(int) {}

// A real read on an empty pipe, interrupted by a signal whose handler does not restart calls,
// until the data comes.
TEST(RetryOnInterruptOfARealCall, ReadsOnceTheDataComes) {
    struct sigaction quiet {};
    quiet.sa_handler = &ignoreSignal;
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0; // no SA_RESTART: the read fails with EINTR
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR1, &quiet, &previous), 0);
    const ScopeExit restoreHandler([&previous] { ::sigaction(SIGUSR1, &previous, nullptr); });
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const ScopeExit closePipe([&pipeEnds] {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    });

    std::atomic<int> reads = 0;
    std::atomic<bool> done = false;
    const pthread_t reader = ::pthread_self();
    // Interrupts the read until it has been made again, then gives it its byte.
    std::thread interrupter([&] {
        while (!done && reads < 2) {
            ::pthread_kill(reader, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const char byte = 'x';
        EXPECT_EQ(::write(pipeEnds[1], &byte, 1), 1);
    });
    char got = 0;
    const ssize_t read = posix::retryOnInterrupt([&] {
        ++reads;
        return ::read(pipeEnds[0], &got, 1);
    });
    done = true;
    interrupter.join();
    EXPECT_EQ(read, 1);
    EXPECT_EQ(got, 'x');
    EXPECT_GE(reads, 2);
}

} // namespace
} // namespace tombwright::testing
