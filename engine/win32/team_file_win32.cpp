#include "team_file.h"
#include "unique_handle.h"
#include "wide_path.h"
#include "windows_api.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace tombwright {

namespace win32 {

namespace {

[[noreturn]] void fail(const char* what) {
    throw TeamFileError(what);
}

// ReadFile takes a 32-bit count; a chunk this size keeps every call well inside it.
constexpr std::size_t readChunk = std::size_t{1} << 20;

class Win32TeamFile final : public TeamFile {
public:
    explicit Win32TeamFile(UniqueHandle file) : file_(std::move(file)) {}

    std::size_t read(std::span<std::uint8_t> into) override {
        std::size_t total = 0;
        while (total < into.size()) {
            const auto ask = static_cast<DWORD>(std::min(into.size() - total, readChunk));
            DWORD got = 0;
            if (!::ReadFile(file_.get(), into.data() + total, ask, &got, nullptr))
                fail("reading the team file failed");
            if (got == 0)
                break;
            total += got;
        }
        return total;
    }

    void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max()))
            fail("the grave position lies beyond any file");
        LARGE_INTEGER position{};
        position.QuadPart = static_cast<LONGLONG>(offset);
        // A position past the end lengthens the file; the system fills the gap with zeros.
        if (!::SetFilePointerEx(file_.get(), position, nullptr, FILE_BEGIN))
            fail("moving to the grave position failed");
        DWORD written = 0;
        if (!::WriteFile(file_.get(), &byte, 1, &written, nullptr) || written != 1)
            fail("writing the grave byte failed");
        if (!::FlushFileBuffers(file_.get()))
            fail("flushing the grave byte to storage failed");
    }

    void close() override {
        if (!file_)
            return;
        if (!::CloseHandle(file_.release()))
            fail("closing the team file failed");
    }

private:
    UniqueHandle file_;
};

class Win32TeamFileAccess final : public TeamFileAccess {
public:
    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override {
        return open(path, GENERIC_READ);
    }
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override {
        return open(path, GENERIC_READ | GENERIC_WRITE);
    }

private:
    static std::unique_ptr<TeamFile> open(std::u16string_view path16, DWORD access) {
        const std::optional<std::wstring> path = widePath(path16);
        if (!path || path->empty())
            fail("no team file path");

        // Share mode 0: the open fails while any other handle to the file is open, and no
        // other open, delete or rename succeeds while ours is. OPEN_EXISTING never creates.
        UniqueHandle file(::CreateFileW(path->c_str(), access, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            fail("the team file could not be opened");

        // Devices (NUL, CON, a pipe) open like files; only a file on a disk is a team file.
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
            !::GetFileInformationByHandle(file.get(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            fail("the team file path names no regular file");

        return std::make_unique<Win32TeamFile>(std::move(file));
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
