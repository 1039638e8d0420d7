// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_info.h"

#include <algorithm>
#include <string_view>

namespace FileInfoMod {

FindData errorRecord() {
    FindData record;
    // All 260 units are filled first, so no null follows the mark.
    std::fill(record.cFileName.begin(), record.cFileName.end(), u' ');
    constexpr std::u16string_view mark = u"Error";
    std::copy(mark.begin(), mark.end(), record.cFileName.begin());
    return record;
}

std::uint64_t fileSize(const FindData& record) {
    // Each half turns unsigned before widening, or a negative low half would smear ones over the
    // high half. High 1 and low -2147483648 give 6442450944.
    return (std::uint64_t{static_cast<std::uint32_t>(record.nFileSizeHigh)} << 32) |
           static_cast<std::uint32_t>(record.nFileSizeLow);
}

} // namespace FileInfoMod
