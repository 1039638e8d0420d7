// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scratch_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tombwright::testing {

namespace fs = std::filesystem;

namespace {

// Parallel test processes share the temporary folder: a name another one took is passed over.
fs::path freshFolder() {
    // Atomic, and part of the name, so two folders made in one process differ even when the clock
    // gives both the same stamp.
    static std::atomic<unsigned> made{0};
    const fs::path temporary = fs::temp_directory_path();
    for (;;) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const fs::path candidate =
            temporary / ("tombwright-test-" + std::to_string(stamp) + "-" + std::to_string(made++));
        // create_directory returns false when the folder already exists, and the loop then tries a
        // new name. Testing and creating are one step, so two processes cannot both take a name.
        // Other errors throw and end the loop.
        if (fs::create_directory(candidate))
            return fs::canonical(candidate);
    }
}

void makeWritable(const fs::path& entry) {
    std::error_code ignored;
    // Adds the owner's rights and keeps the rest. A failure is ignored because this only prepares
    // the removal.
    fs::permissions(entry, fs::perms::owner_all, fs::perm_options::add, ignored);
}

} // namespace

fs::path::string_type nativeOf(std::string_view text) {
    // The char8_t string makes fs::path read the bytes as UTF-8; plain chars would be read in the
    // system's narrow encoding on Windows.
    return fs::path(std::u8string(text.begin(), text.end())).native();
}

ScratchFolder::ScratchFolder(std::span<const std::string_view> names) : path_(freshFolder()) {
    for (const std::string_view name : names)
        add(name);
}

ScratchFolder::~ScratchFolder() {
    // Each folder is opened to for the walk before the walk goes into it; links are not
    // followed out of the scratch folder.
    makeWritable(path_);
    std::error_code walking;
    // A destructor must not throw, so the walk reports through error codes. It stops at the first
    // error, and the removal below is tried all the same.
    for (fs::recursive_directory_iterator walker(path_, walking), end; !walking && walker != end;
         walker.increment(walking)) {
        std::error_code ignored;
        // Setting permissions follows a link, so without this test a file outside the scratch
        // folder could be changed.
        if (!walker->is_symlink(ignored))
            makeWritable(walker->path());
    }
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::path(std::string_view relative) const {
    // `relative` must not be absolute: joining an absolute path would replace path_ and leave the
    // scratch folder.
    return (path_ / fs::path(std::u8string(relative.begin(), relative.end()))).make_preferred();
}

fs::path ScratchFolder::add(std::string_view name) const {
    if (!name.empty() && name.back() == '/') {
        // Without its last slash, "a/b/" gives a path whose file name is "b" and not empty.
        const fs::path folder = path(name.substr(0, name.size() - 1));
        fs::create_directories(folder);
        return folder;
    }
    // write() makes no folders of its own, so the parents have to exist before it is called.
    fs::create_directories(path(name).parent_path());
    return write(name, Bytes{'t', 'e', 'a', 'm'});
}

fs::path ScratchFolder::write(std::string_view name, const Bytes& bytes) const {
    const fs::path file = path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well, since that leaves the stream failed and the write does
    // nothing.
    if (!out)
        throw std::runtime_error("could not write a scratch file");
    return file;
}

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("could not read a scratch file");
    // Stream buffer iterators skip no white space, and binary mode keeps line ends as they are, so
    // the bytes come back exactly.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tombwright::testing
