// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/shared/support/scratch_tree.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tombwright::windows::testing {

namespace fs = std::filesystem;

ScratchTree::ScratchTree(std::initializer_list<std::string_view> names) {
    // The clock keeps processes apart, and the counter keeps trees of one process apart even
    // within the same tick.
    static std::atomic<unsigned> made{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const fs::path madePath =
        fs::temp_directory_path() /
        ("tombwright-windows-" + std::to_string(now) + "-" + std::to_string(made++));
    fs::create_directories(madePath);
    // canonical() needs an existing path, so it comes after the folder is made.
    root_ = fs::canonical(madePath);
    for (const std::string_view name : names) {
        add(name);
    }
}

ScratchTree::~ScratchTree() {
    // With an error code remove_all() reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path ScratchTree::path(std::string_view relative) const {
    // Going through u8string makes the name UTF-8 on every platform; make_preferred() turns "/"
    // into "\" on Windows.
    return (root_ / fs::path(std::u8string(relative.begin(), relative.end()))).make_preferred();
}

void ScratchTree::add(std::string_view name) const {
    const bool isFolder = !name.empty() && name.back() == '/';
    const fs::path target = path(isFolder ? name.substr(0, name.size() - 1) : name);
    if (isFolder) {
        fs::create_directories(target);
        return;
    }
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary);
    file << "team";
    // One check covers both steps, since writing to a file that did not open fails too.
    if (!file) {
        throw std::runtime_error("cannot write a scratch file");
    }
}

} // namespace tombwright::windows::testing
