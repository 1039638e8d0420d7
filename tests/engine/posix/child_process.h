// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tombwright::testing {

// A forked second process that runs `body` and can talk to the test through two pipes: it
// sends lines with `send` and waits for the test's word with `awaitGo`.
class ChildProcess {
public:
    struct Channel {
        int toParent;
        int fromParent;
        void send(const std::string& line) const;
        void awaitGo() const;
    };

    explicit ChildProcess(std::function<int(const Channel&)> body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child sent, or nothing if none came within `timeout`.
    std::optional<std::string>
    receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void go();
    int wait(); // the child's exit status
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int toParent_ = -1;
    int fromParent_ = -1;
    std::string pending_;
    std::optional<int> status_;
};

enum class HoldMode {
    ReadOnly,
    ReadWrite,
    Mapped,
    // Open in a thread with a descriptor table of its own, which the process's fd folder in
    // /proc does not show.
    OwnThreadTable,
};

// A second process that holds `path` the given way until the test says go; constructed once
// the hold is in place.
class FileHolder {
public:
    FileHolder(const std::string& path, HoldMode mode);
    ~FileHolder();
    bool holding() const { return holding_; }

private:
    ChildProcess child_;
    bool holding_ = false;
};

} // namespace tombwright::testing
