// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/grave_write.h"

#include "engine/failure_reasons.h"

#include <algorithm>
#include <optional>
#include <span>

namespace tombwright {

namespace {

// The one change the run makes: the grave byte at its offset, into the bytes that were loaded.
struct GraveWrite {
    const FileImage& image; // the loaded bytes, zero past their end
    std::uint64_t loadedSize;
    std::uint64_t offset;
    std::uint8_t graveByte;

    std::uint64_t writtenSize() const { return std::max(loadedSize, offset + 1); }
    std::uint8_t oldByte() const {
        return offset < image.size() ? image[static_cast<std::size_t>(offset)] : 0;
    }
};

// Whether `bytes`, read from the file at `at`, are what the load saw there: the image, and
// zero past its end.
bool areLoadedBytes(std::span<const std::uint8_t> bytes, std::uint64_t at, const FileImage& image) {
    const std::uint64_t inImage =
        at < image.size() ? std::min<std::uint64_t>(bytes.size(), image.size() - at) : 0;
    const auto split = bytes.begin() + static_cast<std::ptrdiff_t>(inImage);
    const auto from =
        image.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(at, image.size()));
    return std::equal(bytes.begin(), split, from) &&
           std::all_of(split, bytes.end(), [](std::uint8_t byte) { return byte == 0; });
}

enum class Content { asLoaded, asWritten, other };

// What the file of `size` bytes holds, byte for byte: what was loaded, that with the grave byte
// written, or anything else.
Content contentOf(TeamFile& file, std::uint64_t size, const GraveWrite& write) {
    bool asLoaded = size == write.loadedSize;
    bool asWritten = size == write.writtenSize();
    // On the stack, as the image is: a fresh heap block would cost its pages on every run. A
    // file that the image holds is read in one go.
    FileImage chunk;
    for (std::uint64_t at = 0; at < size && (asLoaded || asWritten);) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - at));
        const std::span<std::uint8_t> into = std::span(chunk).first(wanted);
        if (file.readAt(at, into) != wanted)
            return Content::other;
        const std::span<const std::uint8_t> got = into;
        if (write.offset >= at && write.offset - at < wanted) {
            const auto there = static_cast<std::size_t>(write.offset - at);
            asLoaded = asLoaded && got[there] == write.oldByte();
            asWritten = asWritten && got[there] == write.graveByte;
            if (!areLoadedBytes(got.first(there), at, write.image) ||
                !areLoadedBytes(got.subspan(there + 1), write.offset + 1, write.image))
                return Content::other;
        } else if (!areLoadedBytes(got, at, write.image)) {
            return Content::other;
        }
        at += wanted;
    }
    return asLoaded ? Content::asLoaded : asWritten ? Content::asWritten : Content::other;
}

void checkUnchangedSinceLoad(TeamFile& file, const LoadedTeamFile& loaded,
                             const GraveWrite& write) {
    if (file.identity() != loaded.identity)
        throw TeamFileError(reasons::notTheLoadedFile);
    const std::uint64_t size = file.size();
    if (size != loaded.size)
        throw TeamFileError(reasons::sizeChangedSinceLoad);
    // A file rewritten in place keeps its identity and often its size; only its bytes tell.
    if (contentOf(file, size, write) != Content::asLoaded)
        throw TeamFileError(reasons::contentChangedSinceLoad);
}

// Puts the old byte back, or cuts the file back to its old length, and flushes it; but only in
// a file that holds just what the write left, so that nothing another program wrote is ever
// overwritten. Returns why the file cannot be said to be as it was, or nothing where it is.
// Never throws: the run is failing already, and its box must come up whatever happens here.
std::optional<std::string> undo(TeamFile& file, const GraveWrite& write) noexcept {
    try {
        switch (contentOf(file, file.size(), write)) {
        case Content::asLoaded:
            return std::nullopt; // the grave byte is not in it, or is the old one
        case Content::other:
            return std::string(reasons::otherContentThanWritten);
        case Content::asWritten:
            break;
        }
        if (write.offset < write.loadedSize)
            file.writeByteAt(write.offset, write.oldByte());
        else
            file.truncate(write.loadedSize);
        // Storage took the old byte back once this succeeds; what a close would add is not
        // needed to know it.
        file.flush();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

// Once the file is let go of, another program may be in it already; only a new open, held as
// the first was, can reach it, and only if the path still names it.
std::optional<std::string> undoThroughNewOpen(TeamFileAccess& files, std::u16string_view path,
                                              const FileIdentity& identity,
                                              const GraveWrite& write) noexcept {
    try {
        const auto file = files.openForReadingAndWriting(path);
        if (file->identity() != identity)
            return std::string(reasons::notTheLoadedFile);
        return undo(*file, write);
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

} // namespace

void writeGraveByte(TeamFileAccess& files, std::u16string_view path, const LoadedTeamFile& loaded,
                    const FileImage& image, std::uint64_t offset, std::uint8_t graveByte) {
    const GraveWrite write{image, loaded.size, offset, graveByte};
    const auto file = files.openForReadingAndWriting(path);
    checkUnchangedSinceLoad(*file, loaded, write);

    // Until the outcome is known the file stays held, so that an undo goes through it and no
    // other program can be in it meanwhile.
    try {
        file->writeByteAt(offset, graveByte);
        file->flush();
        // A file renamed or removed meanwhile took the byte, but the user's file did not.
        if (files.identityAt(path) != loaded.identity)
            throw TeamFileError(reasons::replacedWhileWritten);
        file->closeDuplicate();
    } catch (const std::exception& failure) {
        if (const auto whyNot = undo(*file, write))
            throw GraveMayBeWritten(failure.what(), *whyNot);
        throw;
    }
    try {
        file->close();
    } catch (const std::exception& failure) {
        if (const auto whyNot = undoThroughNewOpen(files, path, loaded.identity, write))
            throw GraveMayBeWritten(failure.what(), *whyNot);
        throw;
    }
}

} // namespace tombwright
