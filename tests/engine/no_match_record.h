// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_info.h"

#include <algorithm>

namespace tombwright::testing {

// The record getFileInfo gives a path that matches nothing, as its description has it: every
// field zero but cFileName, which holds "Error" and 255 spaces. Built here, not taken from the
// program's own errorRecord, so that a fault in that shows.
inline FileInfoMod::FindData noMatchRecord() {
    FileInfoMod::FindData record{};
    std::fill(record.cFileName.begin(), record.cFileName.end(), u' ');
    const std::u16string_view error = u"Error";
    std::copy(error.begin(), error.end(), record.cFileName.begin());
    return record;
}

} // namespace tombwright::testing
