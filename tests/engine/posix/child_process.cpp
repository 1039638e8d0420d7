// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/posix/child_process.h"

#include "engine/posix/retry_on_interrupt.h"
#include "engine/posix/unique_dir.h"
#include "tests/engine/line_reader.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tombwright::testing {

namespace {

// The descriptors this process has open, but for the one that lists them.
std::vector<int> openDescriptors() {
    std::vector<int> open;
    const posix::UniqueDir dir(::opendir("/proc/self/fd"));
    if (!dir)
        return open;
    const int own = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        // The entries "." and ".." also turn into 0 here, so the test for a leading dot keeps them
        // from passing as descriptor 0.
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] != '.' && fd != own)
            open.push_back(fd);
    }
    return open;
}

// A forked child would otherwise share whatever the test process has open, team files
// included, and count as one more holder of them.
void closeInheritedDescriptors(int keepA, int keepB) {
    // The list is complete before the first close, so nothing is closed while the folder is being
    // read.
    for (const int fd : openDescriptors())
        if (fd > 2 && fd != keepA && fd != keepB)
            ::close(fd);
}

} // namespace

void ChildProcess::Channel::send(const std::string& line) const {
    const std::string text = line + "\n";
    std::size_t done = 0;
    // A write may take only part of the text; the loop goes on from the first byte not yet taken.
    while (done < text.size()) {
        const ssize_t n = ::write(toParent, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

void ChildProcess::Channel::awaitGo() const {
    char c = 0;
    // No byte is ever sent: the read returns at end of file, once every copy of the pipe's write
    // end is closed.
    posix::retryOnInterrupt([&] { return ::read(fromParent, &c, 1); });
}

ChildProcess::ChildProcess(std::function<int(const Channel&)> body) {
    int up[2], down[2];
    // Close-on-exec keeps the pipe ends out of a program the child may exec; a copy made with dup2
    // does stay open there.
    if (::pipe2(up, O_CLOEXEC) != 0 || ::pipe2(down, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // This also closes the child's copies of up[0] and down[1]. With down[1] still open here,
        // awaitGo would never see end of file.
        closeInheritedDescriptors(up[1], down[0]);
        // Leaving by _exit skips the exit handlers and stdio buffers copied from the test process,
        // which would otherwise run or print twice.
        const int code = body(Channel{up[1], down[0]});
        ::_exit(code);
    }
    ::close(up[1]);
    ::close(down[0]);
    // The members are named for the direction of flow: the parent reads from toParent_ and holds
    // the write end in fromParent_.
    toParent_ = up[0];
    fromParent_ = down[1];
}

ChildProcess::~ChildProcess() {
    // Must come before the wait, or a child still in awaitGo would never end and waitpid would
    // block.
    go();
    wait();
    ::close(toParent_);
}

std::optional<std::string> ChildProcess::receive(std::chrono::milliseconds timeout) {
    // Fixed once, so a line arriving in pieces does not start the timeout afresh.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto line = takeLine(pending_))
            return line;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{toParent_, POLLIN, 0};
        // A timeout and an interrupted poll both go round again, where the time left decides.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(toParent_, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

void ChildProcess::go() {
    // The destructor calls this again after a test has; a second close could hit a reused
    // descriptor number.
    if (fromParent_ < 0)
        return;
    ::close(fromParent_); // end of file wakes the child
    fromParent_ = -1;
}

int ChildProcess::wait() {
    // A child can be reaped only once, so later calls answer from the kept status.
    if (!status_) {
        int status = 0;
        posix::retryOnInterrupt([&] { return ::waitpid(pid_, &status, 0); });
        // An exit with 3 gives 3; death by signal 9 gives 128 + 9 = 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *status_;
}

FileHolder::FileHolder(const std::string& path, HoldMode mode)
    : child_([path, mode](const ChildProcess::Channel& channel) {
          if (mode == HoldMode::OwnThreadTable) {
              bool held = false;
              std::thread holder([&] {
                  // The table is split off before the open, so the new descriptor lands only in
                  // this thread's table, which lasts as long as the thread.
                  held = ::unshare(CLONE_FILES) == 0 && ::open(path.c_str(), O_RDONLY) >= 0;
                  channel.send(held ? "holding" : "failed");
                  channel.awaitGo();
              });
              holder.join();
              return held ? 0 : 1;
          }
          const int fd = ::open(path.c_str(), mode == HoldMode::ReadWrite ? O_RDWR : O_RDONLY);
          if (fd < 0) {
              channel.send("failed");
              return 1;
          }
          if (mode == HoldMode::Mapped) {
              if (::mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0) == MAP_FAILED) {
                  channel.send("failed");
                  return 1;
              }
              ::close(fd); // the mapping alone holds the file now
          }
          channel.send("holding");
          channel.awaitGo();
          return 0;
      }) {
    // A report of failure, an early end of the child and a timeout all leave this false.
    holding_ = child_.receive() == std::optional<std::string>("holding");
}

FileHolder::~FileHolder() = default;

} // namespace tombwright::testing
