// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_file_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <windows.h>

namespace tombwright::outside {

namespace fs = std::filesystem;

std::vector<std::uint8_t> TeamFileFixture::bytes() {
    std::vector<std::uint8_t> file(400);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::copy(teamName.begin(), teamName.end(), file.begin() + teamOffset);
    std::copy(wormName.begin(), wormName.end(), file.begin() + teamOffset + 17);
    file[graveOffset] = graveAtStart;
    return file;
}

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

ScratchFolder::ScratchFolder() {
    path_ = fs::temp_directory_path() /
            (L"tombwright-driver-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(::GetTickCount64()));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace tombwright::outside
