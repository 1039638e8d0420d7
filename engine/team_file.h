// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tombwright {

// Raised by every team file operation that fails; the run turns it into its stage's message.
class TeamFileError : public std::runtime_error {
public:
    explicit TeamFileError(std::string_view reason) : std::runtime_error(std::string(reason)) {}
};

// Which file an open file or a path is, whatever its name: device and inode on POSIX, volume
// serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An open team file, held with sharing denied: while it is open no other process can open the
// file, and it could not be opened while another process held it. Destroying it releases the
// file without reporting errors; close() reports them.
class TeamFile {
public:
    virtual ~TeamFile() = default;

    // The file it was opened as, and its size now.
    virtual FileIdentity identity() const = 0;
    virtual std::uint64_t size() = 0;

    // Reads from a 0-based offset into `into`; returns fewer bytes than asked only at the end
    // of the file.
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;

    // Writes one byte at a 0-based offset, lengthening the file when the offset lies past its
    // end. The byte is on storage only after flush().
    virtual void writeByteAt(std::uint64_t offset, std::uint8_t byte) = 0;
    // Cuts the file back to `size` bytes.
    virtual void truncate(std::uint64_t size) = 0;
    virtual void flush() = 0;

    // Reports what closing the file would report, while the file stays open and held: where a
    // close can fail, a duplicate of it is closed.
    virtual void closeDuplicate() = 0;
    virtual void close() = 0;

    TeamFile() = default;
    TeamFile(const TeamFile&) = delete;
    TeamFile& operator=(const TeamFile&) = delete;
};

// Opens team files on raw bytes. Neither open ever creates a file, and both refuse anything
// that is not a regular file without opening it.
class TeamFileAccess {
public:
    virtual ~TeamFileAccess() = default;
    virtual std::unique_ptr<TeamFile> openForReading(std::u16string_view path) = 0;
    virtual std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) = 0;
    // The file that the path names at this moment, if any; never blocked by a holder of it.
    virtual std::optional<FileIdentity> identityAt(std::u16string_view path) = 0;
};

// The file access of the platform the program runs on.
TeamFileAccess& platformTeamFileAccess();

// Call first thing in main. On Linux the lease that denies sharing is broken by SIGIO, and a
// write past the file-size limit (ulimit -f) raises SIGXFSZ; the default action of either would
// end the program, where the run must fail and say so.
void prepareProcessForFileSharing();

} // namespace tombwright
