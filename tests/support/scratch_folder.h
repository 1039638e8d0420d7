// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/bytes.h"

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>

namespace tombwright::testing {

// A name written in UTF-8, in the file system's own form.
std::filesystem::path::string_type nativeOf(std::string_view text);

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// afterwards, read-only and locked entries included. Names given to it are in UTF-8 with "/"
// between folders; a name that ends in "/" is a folder, and parent folders are made as needed.
class ScratchFolder {
public:
    explicit ScratchFolder(std::span<const std::string_view> names = {});
    ScratchFolder(std::initializer_list<std::string_view> names)
        : ScratchFolder(std::span(names.begin(), names.size())) {}
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Canonical, so it compares equal with what a listing makes of it.
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path path(std::string_view relative) const;

    // A folder, or a file of a few bytes; returns its path.
    std::filesystem::path add(std::string_view name) const;
    // A file of these bytes, made anew or written over; returns its path.
    std::filesystem::path write(std::string_view name, const Bytes& bytes) const;

private:
    std::filesystem::path path_;
};

Bytes readAll(const std::filesystem::path& file);

} // namespace tombwright::testing
