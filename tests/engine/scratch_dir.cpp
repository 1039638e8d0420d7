// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/scratch_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace tombwright::testing {

namespace fs = std::filesystem;

// Gives a test a new folder under the system's temporary directory and removes it with its
// contents when the object goes. In between, a test can build bytes with teamFile and putName, put
// them on disk with write, and get a file's bytes back with readAll. Failures to open or write a
// fixture are thrown, so a test stops there instead of going on with missing data.
ScratchDir::ScratchDir() {
    // The counter keeps two folders apart even when both are made in the same clock tick.
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() /
            ("tombwright-test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Without owner rights on the folder, its entries could not be removed. Errors are dropped,
    // since a throw from a destructor would end the test program.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path ScratchDir::write(std::string_view name, const Bytes& bytes) const {
    // Going through u8string makes the path read the name as UTF-8, whatever the system's narrow
    // encoding is.
    const fs::path file = path_ / fs::path(std::u8string(name.begin(), name.end()));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("could not write a fixture file");
    return file;
}

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("could not read a fixture file");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putName(Bytes& bytes, std::size_t offset, std::u16string_view name) {
    if (bytes.size() < offset + name.size())
        bytes.resize(offset + name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(name[i] & 0xFF);
}

Bytes teamFile(std::size_t size, std::size_t teamAt, std::u16string_view team,
               std::u16string_view worm) {
    Bytes bytes(size, 0x2E);
    putName(bytes, teamAt, team);
    // The worm's name starts 17 bytes after the team's: with teamAt 100, at 117.
    putName(bytes, teamAt + 17, worm);
    return bytes;
}

} // namespace tombwright::testing
