// SPDX-License-Identifier: GPL-3.0-or-later
// A pass-through FUSE filesystem over one folder whose flushes fail: either every fsync, or
// every close of a file opened for writing. What it lets through lands in the folder at once,
// so a test can see through the folder what a failed run left in the file.
//
// Usage: tombwright_failing_flush_fs FOLDER MOUNTPOINT fsync|close

#define FUSE_USE_VERSION 31

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fuse.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folder;
bool fsyncFails = false;
// Descriptors opened for writing; a flush is not told how its file was opened.
std::set<std::uint64_t> writers;

std::string real(const char* path) {
    return folder + path;
}

int fail() {
    return -errno;
}

int getAttr(const char* path, struct stat* st, fuse_file_info*) {
    return ::lstat(real(path).c_str(), st) == 0 ? 0 : fail();
}

int openFile(const char* path, fuse_file_info* info) {
    const int fd = ::open(real(path).c_str(), info->flags & ~O_CREAT);
    if (fd < 0)
        return fail();
    info->fh = static_cast<std::uint64_t>(fd);
    if ((info->flags & O_ACCMODE) != O_RDONLY)
        writers.insert(info->fh);
    return 0;
}

int readFile(const char*, char* into, std::size_t size, off_t at, fuse_file_info* info) {
    const ssize_t got = ::pread(static_cast<int>(info->fh), into, size, at);
    return got >= 0 ? static_cast<int>(got) : fail();
}

int writeFile(const char*, const char* from, std::size_t size, off_t at, fuse_file_info* info) {
    const ssize_t put = ::pwrite(static_cast<int>(info->fh), from, size, at);
    return put >= 0 ? static_cast<int>(put) : fail();
}

int truncateFile(const char* path, off_t size, fuse_file_info* info) {
    const int done = info != nullptr ? ::ftruncate(static_cast<int>(info->fh), size)
                                     : ::truncate(real(path).c_str(), size);
    return done == 0 ? 0 : fail();
}

int syncFile(const char*, int, fuse_file_info*) {
    return fsyncFails ? -EIO : 0;
}

// Called on every close of a descriptor; its answer is what close() returns.
int flushFile(const char*, fuse_file_info* info) {
    return !fsyncFails && writers.contains(info->fh) ? -EIO : 0;
}

int releaseFile(const char*, fuse_file_info* info) {
    writers.erase(info->fh);
    ::close(static_cast<int>(info->fh));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "fsync") != 0 && std::strcmp(argv[3], "close") != 0))
        return 2;
    folder = argv[1];
    fsyncFails = std::strcmp(argv[3], "fsync") == 0;

    fuse_operations operations{};
    operations.getattr = getAttr;
    operations.open = openFile;
    operations.read = readFile;
    operations.write = writeFile;
    operations.truncate = truncateFile;
    operations.fsync = syncFile;
    operations.flush = flushFile;
    operations.release = releaseFile;

    // Foreground and single-threaded: the test owns the process and stops it by unmounting.
    char* fuseArgs[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), argv[2]};
    return fuse_main(4, fuseArgs, &operations, nullptr);
}
