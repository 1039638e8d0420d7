// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/engine/bytes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tombwright::testing {

// A fresh folder of its own for each test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(std::string_view name, const Bytes& bytes) const;

private:
    std::filesystem::path path_;
};

Bytes readAll(const std::filesystem::path& file);

// Copies the low byte of each code unit into `bytes` at `offset`, growing it as needed: how a
// name stands in a team record as the search sees it.
void putName(Bytes& bytes, std::size_t offset, std::u16string_view name);

// A team file of `size` filler bytes whose record starts at `teamAt`: the team name there and
// the worm name 17 bytes on.
Bytes teamFile(std::size_t size, std::size_t teamAt, std::u16string_view team,
               std::u16string_view worm);

} // namespace tombwright::testing
