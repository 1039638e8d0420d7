// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/posix/other_holders.h"

#include "engine/posix/unique_dir.h"

#include <charconv>
#include <dirent.h>
#include <fstream>
#include <linux/kcmp.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tombwright::posix {

namespace {

bool isNumber(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool tableHolds(const std::string& fdDir, bool isSelf, dev_t device, ino_t inode, int ownFd) {
    const UniqueDir dir(::opendir(fdDir.c_str()));
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!isNumber(name))
            continue;
        if (isSelf && name == std::to_string(ownFd))
            continue;
        struct stat st {};
        // stat follows the link to the open file without opening it.
        if (::stat((fdDir + "/" + std::string(name)).c_str(), &st) == 0 && st.st_dev == device &&
            st.st_ino == inode)
            return true;
    }
    return false;
}

// Whether the thread uses its process leader's descriptor table, which is then looked through
// once for both. Where this cannot be told, the thread's own table is looked through.
bool sharesLeadersTable(std::string_view leader, std::string_view thread) {
    pid_t leaderId = 0, threadId = 0;
    std::from_chars(leader.data(), leader.data() + leader.size(), leaderId);
    std::from_chars(thread.data(), thread.data() + thread.size(), threadId);
    return ::syscall(SYS_kcmp, leaderId, threadId, KCMP_FILES, 0, 0) == 0;
}

// Each thread may have a descriptor table of its own (a clone without CLONE_FILES, or an
// unshare), which the process's own fd folder does not show.
bool holdsOpen(const std::string& processDir, std::string_view pid, bool isSelf, dev_t device,
               ino_t inode, int ownFd) {
    const std::string taskDir = processDir + "/task";
    const UniqueDir tasks(::opendir(taskDir.c_str()));
    if (!tasks)
        return false;
    while (const dirent* entry = ::readdir(tasks.get())) {
        const std::string_view thread = entry->d_name;
        if (!isNumber(thread) || (thread != pid && sharesLeadersTable(pid, thread)))
            continue;
        if (tableHolds(taskDir + "/" + std::string(thread) + "/fd", isSelf, device, inode, ownFd))
            return true;
    }
    return false;
}

bool holdsMapped(const std::string& processDir, dev_t device, ino_t inode) {
    std::ifstream maps(processDir + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // address perms offset major:minor inode [path]
        std::istringstream fields(line);
        std::string address, perms, offset, dev;
        unsigned long long mappedInode = 0;
        if (!(fields >> address >> perms >> offset >> dev >> mappedInode) || mappedInode == 0)
            continue;
        const auto colon = dev.find(':');
        if (colon == std::string::npos)
            continue;
        unsigned int major = 0, minor = 0;
        std::from_chars(dev.data(), dev.data() + colon, major, 16);
        std::from_chars(dev.data() + colon + 1, dev.data() + dev.size(), minor, 16);
        if (major == ::major(device) && minor == ::minor(device) && mappedInode == inode)
            return true;
    }
    return false;
}

} // namespace

bool otherHolderExists(dev_t device, ino_t inode, int ownFd) {
    const UniqueDir proc(::opendir("/proc"));
    if (!proc)
        return false;
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string_view pid = entry->d_name;
        if (!isNumber(pid))
            continue;
        const std::string processDir = "/proc/" + std::string(pid);
        if (holdsOpen(processDir, pid, pid == self, device, inode, ownFd) ||
            holdsMapped(processDir, device, inode))
            return true;
    }
    return false;
}

} // namespace tombwright::posix
