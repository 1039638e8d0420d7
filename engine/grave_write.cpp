// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/grave_write.h"

#include "engine/failure_reasons.h"

#include <algorithm>
#include <span>

namespace tombwright {

namespace {

void checkUnchangedSinceLoad(TeamFile& file, const LoadedTeamFile& loaded, const FileImage& image) {
    if (file.identity() != loaded.identity)
        throw TeamFileError(reasons::notTheLoadedFile);
    if (file.size() != loaded.size)
        throw TeamFileError(reasons::sizeChangedSinceLoad);
    // A file rewritten in place keeps its identity and often its size; only its bytes tell.
    // On the stack, as the image is: a fresh heap block would cost its pages on every run.
    FileImage now;
    const std::size_t size = static_cast<std::size_t>(loaded.size);
    if (file.read(std::span(now).first(size)) != size ||
        !std::equal(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(size), image.begin()))
        throw TeamFileError(reasons::contentChangedSinceLoad);
}

// What undoing the write takes: the byte that stood at the offset, or the length to cut back
// to where the write lengthened the file.
struct Undo {
    std::uint64_t offset;
    std::uint8_t oldByte;
    std::uint64_t oldSize;

    void applyTo(TeamFile& file) const {
        if (offset < oldSize)
            file.writeByteAt(offset, oldByte);
        else
            file.truncate(oldSize);
        file.flush();
    }
};

// Best effort: the run is failing already, and its box must come up whatever happens here.
void undoThrough(TeamFile& file, const Undo& undo) noexcept {
    try {
        undo.applyTo(file);
    } catch (const std::exception&) {
    }
}

// The descriptor went with the failed close, so the file is reached through its path again;
// only if the path still names it.
void undoThroughPath(TeamFileAccess& files, std::u16string_view path, const FileIdentity& identity,
                     const Undo& undo) noexcept {
    try {
        const auto file = files.openForReadingAndWriting(path);
        if (file->identity() != identity)
            return;
        undo.applyTo(*file);
        file->close();
    } catch (const std::exception&) {
    }
}

} // namespace

void writeGraveByte(TeamFileAccess& files, std::u16string_view path, const LoadedTeamFile& loaded,
                    const FileImage& image, std::uint64_t offset, std::uint8_t graveByte) {
    const auto file = files.openForReadingAndWriting(path);
    checkUnchangedSinceLoad(*file, loaded, image);

    const Undo undo{
        offset, offset < loaded.size ? image[static_cast<std::size_t>(offset)] : std::uint8_t{0},
        loaded.size};
    try {
        file->writeByteAt(offset, graveByte);
        file->flush();
        // A file renamed or removed meanwhile took the byte, but the user's file did not.
        if (files.identityAt(path) != loaded.identity)
            throw TeamFileError(reasons::replacedWhileWritten);
    } catch (const std::exception&) {
        undoThrough(*file, undo);
        throw;
    }
    try {
        file->close();
    } catch (const std::exception&) {
        undoThroughPath(files, path, loaded.identity, undo);
        throw;
    }
}

} // namespace tombwright
