// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Why a run failed, as the run reports it to its caller. The user sees only the stage's box;
// these say which check gave way, so a test cannot pass through an unrelated failure.
namespace tombwright::reasons {

// Opening.
inline constexpr std::string_view noPath = "no team file path";
inline constexpr std::string_view pathNotConvertible =
    "the team file path does not convert to the system's form and back unchanged";
inline constexpr std::string_view deviceName = "the team file path names a device";
inline constexpr std::string_view notRegularFile = "the team file path names no regular file";
inline constexpr std::string_view cannotOpen = "the team file could not be opened";
inline constexpr std::string_view heldByAnother = "the team file is held by another process";
inline constexpr std::string_view reopenedAnotherFile =
    "the file opened is not the one that its path named";
inline constexpr std::string_view readOnly = "the team file is marked read-only";

// The load.
inline constexpr std::string_view sizeChangedSinceLookup =
    "the team file's size changed since it was looked up";
inline constexpr std::string_view readFailed = "reading the team file failed";
inline constexpr std::string_view endedEarly = "the team file ended before its size";
inline constexpr std::string_view tooLarge = "the team file is larger than the file image";

// The write.
inline constexpr std::string_view graveCodeOutOfRange = "the grave code does not fit in a byte";
inline constexpr std::string_view notTheLoadedFile =
    "the path names another file than the one loaded";
inline constexpr std::string_view sizeChangedSinceLoad =
    "the team file's size changed since it was loaded";
inline constexpr std::string_view contentChangedSinceLoad =
    "the team file's content changed since it was loaded";
inline constexpr std::string_view writeFailed = "writing the grave byte failed";
inline constexpr std::string_view flushFailed = "flushing the grave byte to storage failed";
inline constexpr std::string_view replacedWhileWritten =
    "the team file was replaced while it was written";
inline constexpr std::string_view closeFailed = "closing the team file failed";

// The undo of a failed write.
inline constexpr std::string_view otherContentThanWritten =
    "the team file holds other bytes than the write left in it";

} // namespace tombwright::reasons
