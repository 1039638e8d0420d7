// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/team_file.h"

#include "engine/failure_reasons.h"
#include "engine/utf16.h"
#include "engine/win32/device_paths.h"
#include "engine/win32/unique_handle.h"
#include "engine/win32/wide_path.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <windows.h>

namespace tombwright {

namespace win32 {

namespace {

[[noreturn]] void fail(std::string_view reason) {
    throw TeamFileError(reason);
}

// ReadFile takes a 32-bit count; a chunk this size keeps every call well inside it.
constexpr std::size_t readChunk = std::size_t{1} << 20;

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

LARGE_INTEGER positionOf(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max()))
        fail(reasons::writeFailed);
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    return position;
}

// Where a read or write on a handle opened without FILE_FLAG_OVERLAPPED takes place.
OVERLAPPED overlappedAt(std::uint64_t offset) {
    OVERLAPPED at{};
    const LARGE_INTEGER position = positionOf(offset);
    at.Offset = position.LowPart;
    at.OffsetHigh = static_cast<DWORD>(position.HighPart);
    return at;
}

class Win32TeamFile final : public TeamFile {
public:
    Win32TeamFile(UniqueHandle file, const FileIdentity& identity)
        : file_(std::move(file)), identity_(identity) {}

    FileIdentity identity() const override { return identity_; }

    std::uint64_t size() override {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(file_.get(), &size))
            fail(reasons::readFailed);
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        std::size_t total = 0;
        while (total < into.size()) {
            const auto ask = static_cast<DWORD>(std::min(into.size() - total, readChunk));
            OVERLAPPED at = overlappedAt(offset + total);
            DWORD got = 0;
            if (!::ReadFile(file_.get(), into.data() + total, ask, &got, &at)) {
                if (::GetLastError() == ERROR_HANDLE_EOF)
                    break;
                fail(reasons::readFailed);
            }
            if (got == 0)
                break;
            total += got;
        }
        return total;
    }

    void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
        // A position past the end lengthens the file; the system fills the gap with zeros.
        OVERLAPPED at = overlappedAt(offset);
        DWORD written = 0;
        if (!::WriteFile(file_.get(), &byte, 1, &written, &at) || written != 1)
            fail(reasons::writeFailed);
    }

    void truncate(std::uint64_t newSize) override {
        if (!::SetFilePointerEx(file_.get(), positionOf(newSize), nullptr, FILE_BEGIN) ||
            !::SetEndOfFile(file_.get()))
            fail(reasons::writeFailed);
    }

    void flush() override {
        if (!::FlushFileBuffers(file_.get()))
            fail(reasons::flushFailed);
    }

    // Closing a duplicate handle reaches no filesystem: only the close of a file's last handle
    // does, and CloseHandle reports no storage errors even then; FlushFileBuffers has reported
    // them. Nothing is left to report while the file is held.
    void closeDuplicate() override {}

    void close() override {
        if (!file_)
            return;
        if (!::CloseHandle(file_.release()))
            fail(reasons::closeFailed);
    }

private:
    UniqueHandle file_;
    FileIdentity identity_;
};

// Opening a device can have effects of its own (a pipe's server sees a client, a serial port is
// taken), so devices are refused before anything is opened: by their spelling, and as the
// system resolves the path, which finds reserved names in spellings no list foresees.
bool leadsToDevice(const std::wstring& path) {
    return namesDevice(path) || resolvesToDevice(path);
}

std::wstring checkedPath(std::u16string_view path16, DWORD access) {
    if (!convertsBothWays(path16))
        fail(reasons::pathNotConvertible);
    std::optional<std::wstring> path = widePath(path16);
    if (!path || path->empty())
        fail(reasons::noPath);
    if (leadsToDevice(*path))
        fail(reasons::deviceName);
    const DWORD attributes = ::GetFileAttributesW(path->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        fail(reasons::cannotOpen);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        fail(reasons::notRegularFile);
    // The system itself lets some programs write to a read-only file (one with backup rights
    // that asks for backup semantics; any program under Wine run as root), so the attribute
    // is honoured here, whatever the rights, before the file is opened for writing at all.
    if ((access & GENERIC_WRITE) != 0 && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        fail(reasons::readOnly);
    return std::move(*path);
}

class Win32TeamFileAccess final : public TeamFileAccess {
public:
    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override {
        return open(path, GENERIC_READ);
    }
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override {
        return open(path, GENERIC_READ | GENERIC_WRITE);
    }

    std::optional<FileIdentity> identityAt(std::u16string_view path16) override {
        const std::optional<std::wstring> path = widePath(path16);
        if (!path || path->empty() || leadsToDevice(*path))
            return std::nullopt;
        // No data access asked, so share modes, ours included, do not stand in the way.
        const UniqueHandle file(
            ::CreateFileW(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return std::nullopt;
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(file.get(), &info))
            return std::nullopt;
        return identityOf(info);
    }

private:
    static std::unique_ptr<TeamFile> open(std::u16string_view path16, DWORD access) {
        const std::wstring path = checkedPath(path16, access);

        // Share mode 0: the open fails while any other handle to the file is open, and no
        // other open, delete or rename succeeds while ours is. OPEN_EXISTING never creates.
        UniqueHandle file(::CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            fail(::GetLastError() == ERROR_SHARING_VIOLATION ? reasons::heldByAnother
                                                             : reasons::cannotOpen);

        // Whatever the name, only a file on a disk is a team file.
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
            !::GetFileInformationByHandle(file.get(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            fail(reasons::notRegularFile);
        return std::make_unique<Win32TeamFile>(std::move(file), identityOf(info));
    }
};

} // namespace

} // namespace win32

TeamFileAccess& platformTeamFileAccess() {
    static win32::Win32TeamFileAccess access;
    return access;
}

// Share modes deny sharing here; no signal needs handling.
void prepareProcessForFileSharing() {}

} // namespace tombwright
