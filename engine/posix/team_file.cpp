// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/posix/team_file.h"

#include "engine/failure_reasons.h"
#include "engine/posix/other_holders.h"
#include "engine/posix/retry_on_interrupt.h"
#include "engine/posix/unique_fd.h"
#include "engine/utf16.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tombwright {

namespace posix {

namespace {

[[noreturn]] void fail(std::string_view reason) {
    throw TeamFileError(reason);
}

FileIdentity identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

class PosixTeamFile final : public TeamFile {
public:
    // `leased`: a lease keeps every other opener out; without one, only a look through /proc
    // before each change can tell that no other program has come in.
    PosixTeamFile(UniqueFd fd, const struct stat& opened, bool leased)
        : fd_(std::move(fd)), opened_(opened), leased_(leased) {}

    FileIdentity identity() const override { return identityOf(opened_); }

    std::uint64_t size() override {
        struct stat now {};
        if (::fstat(fd_.get(), &now) != 0)
            fail(reasons::readFailed);
        return static_cast<std::uint64_t>(now.st_size);
    }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        std::size_t total = 0;
        while (total < into.size()) {
            const ssize_t got = retryOnInterrupt([&] {
                return ::pread(fd_.get(), into.data() + total, into.size() - total,
                               static_cast<off_t>(offset + total));
            });
            if (got < 0)
                fail(reasons::readFailed);
            if (got == 0)
                break;
            total += static_cast<std::size_t>(got);
        }
        return total;
    }

    void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
        failIfHeldByAnother();
        const ssize_t written = retryOnInterrupt(
            [&] { return ::pwrite(fd_.get(), &byte, 1, static_cast<off_t>(offset)); });
        if (written != 1)
            fail(reasons::writeFailed);
    }

    void truncate(std::uint64_t newSize) override {
        failIfHeldByAnother();
        if (retryOnInterrupt([&] { return ::ftruncate(fd_.get(), static_cast<off_t>(newSize)); }) !=
            0)
            fail(reasons::writeFailed);
    }

    void flush() override {
        if (::fdatasync(fd_.get()) != 0)
            fail(reasons::flushFailed);
    }

    // A filesystem reports on every close of a descriptor (NFS and FUSE flush there), and the
    // lease belongs to the open file, which closing one of its descriptors does not end.
    void closeDuplicate() override {
        UniqueFd duplicate(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
        if (!duplicate || ::close(duplicate.release()) != 0)
            fail(reasons::closeFailed);
    }

    void close() override {
        if (!fd_)
            return;
        if (::close(fd_.release()) != 0)
            fail(reasons::closeFailed);
    }

private:
    void failIfHeldByAnother() const {
        if (!leased_ && otherHolderExists(opened_.st_dev, opened_.st_ino, fd_.get()))
            fail(reasons::heldByAnother);
    }

    UniqueFd fd_;
    struct stat opened_;
    bool leased_;
};

// Whether the file is held under a lease; fails if another process holds it.
bool denySharing(int fd, const struct stat& identity, SharingCheck check) {
    if (check == SharingCheck::leaseThenProcScan) {
        if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
            return true;
        // EAGAIN: someone holds the file. Anything but "no lease for you here" is a failure.
        if (errno != EACCES && errno != EINVAL)
            fail(reasons::heldByAnother);
    }
    if (otherHolderExists(identity.st_dev, identity.st_ino, fd))
        fail(reasons::heldByAnother);
    return false;
}

std::string posixPath(std::u16string_view path16) {
    std::string path = toUtf8(path16);
    if (path.empty() || path.find('\0') != std::string::npos)
        fail(reasons::noPath);
    if (!convertsBothWays(path16))
        fail(reasons::pathNotConvertible);
    return path;
}

} // namespace

PosixTeamFileAccess::PosixTeamFileAccess(SharingCheck check) : check_(check) {
    prepareProcessForFileSharing();
}

std::unique_ptr<TeamFile> PosixTeamFileAccess::openForReading(std::u16string_view path) {
    return open(path, false);
}

std::unique_ptr<TeamFile> PosixTeamFileAccess::openForReadingAndWriting(std::u16string_view path) {
    return open(path, true);
}

std::optional<FileIdentity> PosixTeamFileAccess::identityAt(std::u16string_view path16) {
    const std::string path = toUtf8(path16);
    struct stat now {};
    // stat is not held up by our lease, and it opens nothing.
    if (path.empty() || path.find('\0') != std::string::npos || !convertsBothWays(path16) ||
        ::stat(path.c_str(), &now) != 0)
        return std::nullopt;
    return identityOf(now);
}

std::unique_ptr<TeamFile> PosixTeamFileAccess::open(std::u16string_view path16, bool forWriting) {
    const std::string path = posixPath(path16);

    // O_PATH opens no device and blocks on no FIFO: it only finds the inode, following links.
    // Only a regular file is opened for real, and then through this descriptor's magic link,
    // which leads to this same inode whatever the path names by then.
    UniqueFd located(retryOnInterrupt([&] { return ::open(path.c_str(), O_PATH | O_CLOEXEC); }));
    if (!located)
        fail(reasons::cannotOpen);
    struct stat found {};
    if (::fstat(located.get(), &found) != 0 || !S_ISREG(found.st_mode))
        fail(reasons::notRegularFile);

    if (betweenCheckAndOpen_)
        betweenCheckAndOpen_();

    // Never O_CREAT: a team file that vanished since the load must not come back empty.
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const std::string sameInode = "/proc/self/fd/" + std::to_string(located.get());
    UniqueFd fd(retryOnInterrupt([&] { return ::open(sameInode.c_str(), flags); }));
    if (!fd)
        fail(reasons::cannotOpen);
    // The file read and written must be the one found, whatever /proc is in this process (a
    // mount namespace can put anything there).
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || identityOf(opened) != identityOf(found))
        fail(reasons::reopenedAnotherFile);
    // Closed before the lease is asked for, so that it cannot count as a second holder.
    located.reset();

    const bool leased = denySharing(fd.get(), opened, check_);

    if (::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(reasons::cannotOpen);

    return std::make_unique<PosixTeamFile>(std::move(fd), opened, leased);
}

} // namespace posix

TeamFileAccess& platformTeamFileAccess() {
    static posix::PosixTeamFileAccess access;
    return access;
}

void prepareProcessForFileSharing() {
    std::signal(SIGIO, SIG_IGN);
    // A write past the limit then fails with EFBIG, and the run shows its failure.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace tombwright
