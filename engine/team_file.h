#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tombwright {

// Raised by every team file operation that fails; the run turns it into its stage's message.
class TeamFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open team file, held with sharing denied: while it is open no other process can open the
// file, and it could not be opened while another process held it. Destroying it releases the
// file without reporting errors; close() reports them.
class TeamFile {
public:
    virtual ~TeamFile() = default;

    // Reads from the read position into `into`, advancing it; returns fewer bytes than asked
    // only at the end of the file.
    virtual std::size_t read(std::span<std::uint8_t> into) = 0;

    // Writes one byte at a 0-based offset, lengthening the file when the offset lies past its
    // end, and returns once the byte is on storage.
    virtual void writeByteAt(std::uint64_t offset, std::uint8_t byte) = 0;

    virtual void close() = 0;

    TeamFile() = default;
    TeamFile(const TeamFile&) = delete;
    TeamFile& operator=(const TeamFile&) = delete;
};

// Opens team files on raw bytes. Neither open ever creates a file, and both refuse anything
// that is not a regular file without blocking on it.
class TeamFileAccess {
public:
    virtual ~TeamFileAccess() = default;
    virtual std::unique_ptr<TeamFile> openForReading(std::u16string_view path) = 0;
    virtual std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) = 0;
};

// The file access of the platform the program runs on.
TeamFileAccess& platformTeamFileAccess();

// Call first thing in main: on Linux the lease that denies sharing is broken by SIGIO, whose
// default action would end the program.
void prepareProcessForFileSharing();

} // namespace tombwright
