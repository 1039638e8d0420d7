// SPDX-License-Identifier: GPL-3.0-or-later
// A pass-through FUSE filesystem over one folder whose flushes fail: either every fsync, or
// every close of a file opened for writing. What it lets through lands in the folder at once,
// so a test can see through the folder what a failed run left in the file. Files can be
// created, renamed and removed through it, as a game saving its files does, and each shows the
// inode number of the file beneath, so that a file replaced is another file here too.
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

void* init(fuse_conn_info*, fuse_config* config) {
    config->use_ino = 1;
    // Nothing cached: every look at a name or a file asks the folder.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

// An open file is asked about through its descriptor where the kernel says which it is.
int getAttr(const char* path, struct stat* st, fuse_file_info* info) {
    const int done =
        info != nullptr ? ::fstat(static_cast<int>(info->fh), st) : ::lstat(real(path).c_str(), st);
    return done == 0 ? 0 : fail();
}

int opened(int fd, fuse_file_info* info) {
    if (fd < 0)
        return fail();
    info->fh = static_cast<std::uint64_t>(fd);
    if ((info->flags & O_ACCMODE) != O_RDONLY)
        writers.insert(info->fh);
    return 0;
}

int openFile(const char* path, fuse_file_info* info) {
    return opened(::open(real(path).c_str(), info->flags & ~O_CREAT), info);
}

int createFile(const char* path, mode_t mode, fuse_file_info* info) {
    return opened(::open(real(path).c_str(), info->flags | O_CREAT, mode), info);
}

// A file renamed over while open lives on under a hidden name in the folder, until its last
// descriptor is closed and the library removes it.
int renameFile(const char* from, const char* to, unsigned int flags) {
    if (flags != 0)
        return -EINVAL;
    return ::rename(real(from).c_str(), real(to).c_str()) == 0 ? 0 : fail();
}

int unlinkFile(const char* path) {
    return ::unlink(real(path).c_str()) == 0 ? 0 : fail();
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
    operations.init = init;
    operations.getattr = getAttr;
    operations.open = openFile;
    operations.create = createFile;
    operations.rename = renameFile;
    operations.unlink = unlinkFile;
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
