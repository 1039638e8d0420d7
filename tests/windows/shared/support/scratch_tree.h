// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace tombwright::windows::testing {

// A name written in UTF-8, as the file system takes it.
inline std::filesystem::path::string_type nativeOf(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end())).native();
}

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
// Names given to it use "/" and end in "/" for a folder; any parent folders are made as needed.
class ScratchTree {
public:
    explicit ScratchTree(std::initializer_list<std::string_view> names = {});
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    // Canonical, so it compares equal with what a listing makes of it.
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(std::string_view relative) const;
    void add(std::string_view name) const;

private:
    std::filesystem::path root_;
};

} // namespace tombwright::windows::testing
