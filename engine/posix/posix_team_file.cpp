#include "posix_team_file.h"

#include "other_holders.h"
#include "unique_fd.h"
#include "utf16.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tombwright {

namespace posix {

namespace {

[[noreturn]] void fail(const char* what) {
    throw TeamFileError(what);
}

class PosixTeamFile final : public TeamFile {
public:
    PosixTeamFile(UniqueFd fd, std::string path, const struct stat& identity)
        : fd_(std::move(fd)), path_(std::move(path)), device_(identity.st_dev),
          inode_(identity.st_ino) {}

    std::size_t read(std::span<std::uint8_t> into) override {
        std::size_t total = 0;
        while (total < into.size()) {
            const ssize_t got = ::read(fd_.get(), into.data() + total, into.size() - total);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail("reading the team file failed");
            if (got == 0)
                break;
            total += static_cast<std::size_t>(got);
        }
        return total;
    }

    void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
        ssize_t written = 0;
        do {
            written = ::pwrite(fd_.get(), &byte, 1, static_cast<off_t>(offset));
        } while (written < 0 && errno == EINTR);
        if (written != 1)
            fail("writing the grave byte failed");
        if (::fdatasync(fd_.get()) != 0)
            fail("flushing the grave byte to storage failed");
        // The path must still name the file that took the byte; a file replaced or removed
        // meanwhile would make a success report a lie. stat is not held up by our lease.
        struct stat now {};
        if (::stat(path_.c_str(), &now) != 0 || now.st_dev != device_ || now.st_ino != inode_)
            fail("the team file was replaced while it was written");
    }

    void close() override {
        if (!fd_)
            return;
        if (::close(fd_.release()) != 0)
            fail("closing the team file failed");
    }

private:
    UniqueFd fd_;
    std::string path_;
    dev_t device_;
    ino_t inode_;
};

bool isSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void denySharing(int fd, const struct stat& identity, SharingCheck check) {
    if (check == SharingCheck::LeaseThenProcScan) {
        if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
            return;
        // EAGAIN: someone holds the file. Anything but "no lease for you here" is a failure.
        if (errno != EACCES && errno != EINVAL)
            fail("the team file is held by another process");
    }
    if (otherHolderExists(identity.st_dev, identity.st_ino, fd))
        fail("the team file is held by another process");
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

std::unique_ptr<TeamFile> PosixTeamFileAccess::open(std::u16string_view path16, bool forWriting) {
    std::string path = toUtf8(path16);
    if (path.empty() || path.find('\0') != std::string::npos)
        fail("no team file path");

    // Only a regular file is opened at all: opening a device can have effects of its own
    // (a new terminal, a rewound tape), and a FIFO would block.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        fail("the team file path names no regular file");

    // Never O_CREAT: a team file that vanished since the load must not come back empty.
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    UniqueFd fd;
    do {
        fd.reset(::open(path.c_str(), flags));
    } while (!fd && errno == EINTR);
    if (!fd)
        fail("the team file could not be opened");

    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !isSameFile(named, opened))
        fail("the team file changed while it was opened");

    denySharing(fd.get(), opened, check_);

    if (::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail("the team file could not be opened");

    return std::make_unique<PosixTeamFile>(std::move(fd), std::move(path), opened);
}

} // namespace posix

TeamFileAccess& platformTeamFileAccess() {
    static posix::PosixTeamFileAccess access;
    return access;
}

void prepareProcessForFileSharing() {
    std::signal(SIGIO, SIG_IGN);
}

} // namespace tombwright
