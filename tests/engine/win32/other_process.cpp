// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/win32/other_process.h"

#include "tests/engine/line_reader.h"

#include <stdexcept>
#include <windows.h>

namespace tombwright::testing {

namespace {

namespace fs = std::filesystem;

// The number is the calling thread's last error at the moment of the throw.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " failed with error " + std::to_string(::GetLastError()));
}

fs::path holderProgram() {
    std::wstring self(32768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    // Zero means failure, and a result equal to the buffer size means the path was cut off. A good
    // result leaves out the NUL, so it is smaller than the buffer.
    if (length == 0 || length == self.size())
        fail("GetModuleFileNameW");
    self.resize(length);
    // Looked up beside the running test program, so the current directory doesn't matter.
    return fs::path(self).parent_path() / L"tombwright_file_holder.exe";
}

// Quotes one argument the way the C runtime splits a command line.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        // Backslashes are held back, because how many to write depends on whether a quote follows
        // the run.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote: a\"b has one,
        // so three are written and then the quote. Before any other character the run goes out as
        // it was.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

OtherProcess::OtherProcess(const std::vector<std::wstring>& arguments) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!::CreatePipe(&childInput, reinterpret_cast<HANDLE*>(&input_), &inheritable, 0) ||
        !::CreatePipe(reinterpret_cast<HANDLE*>(&output_), &childOutput, &inheritable, 0))
        fail("CreatePipe");
    // Only the child's ends go to the child.
    ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);

    const fs::path program = holderProgram();
    // The program's own path goes first, so the first of the given arguments arrives as argv[1],
    // where the holder looks for its action.
    std::wstring commandLine = quoted(program.wstring());
    for (const std::wstring& argument : arguments)
        commandLine += L" " + quoted(argument);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    PROCESS_INFORMATION info{};
    // Handle inheritance is on, which the redirected streams need. The child's ends are closed
    // here right afterwards: while this process kept the write end of the output open, the child's
    // exit would not show as a broken pipe.
    const BOOL started =
        ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info);
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    if (!started)
        fail("starting " + program.string());
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
}

OtherProcess::~OtherProcess() {
    ::CloseHandle(input_);
    // The closed input ends the holder's read loop, so it normally exits by itself. After 20
    // seconds it is killed, which keeps a stuck child from hanging the tests.
    if (::WaitForSingleObject(process_, 20000) != WAIT_OBJECT_0)
        ::TerminateProcess(process_, 1);
    ::CloseHandle(process_);
    ::CloseHandle(output_);
}

// Polls instead of blocking: it looks for a full line in what has been gathered, peeks at the
// pipe, and reads no more than is already there, so the read doesn't wait.
std::optional<std::string> OtherProcess::answer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto line = takeLine(pending_))
            return line;
        DWORD available = 0;
        if (!::PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr))
            return std::nullopt; // it ended without a word
        if (available == 0) {
            // The deadline is checked just when the pipe is empty, so even a zero timeout picks up
            // an answer that is already waiting.
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            ::Sleep(5);
            continue;
        }
        std::string chunk(available, '\0');
        DWORD got = 0;
        if (!::ReadFile(output_, chunk.data(), available, &got, nullptr))
            return std::nullopt;
        pending_.append(chunk, 0, got);
    }
}

std::string otherProcessOpens(const fs::path& file, bool forWriting) {
    OtherProcess process({L"open", forWriting ? L"write" : L"read", file.wstring()});
    // The answer is taken before the destructor runs, and that waits for the other process, so the
    // caller normally continues after it has ended.
    return process.answer().value_or("no answer");
}

std::string otherProcessDeletes(const fs::path& file) {
    OtherProcess process({L"delete", file.wstring()});
    return process.answer().value_or("no answer");
}

std::string otherProcessRenames(const fs::path& file) {
    OtherProcess process({L"rename", file.wstring()});
    return process.answer().value_or("no answer");
}

std::string sharingViolation() {
    // The same form as the holder's own error line; the constant is 32, so this is "error 32".
    return "error " + std::to_string(ERROR_SHARING_VIOLATION);
}

namespace {

std::vector<std::wstring> holdArguments(const fs::path& file, HoldMode mode) {
    switch (mode) {
    case HoldMode::Read:
        return {L"hold", L"read", L"none", file.wstring()};
    case HoldMode::ReadWrite:
        return {L"hold", L"write", L"none", file.wstring()};
    case HoldMode::ReadSharingAll:
        return {L"hold", L"read", L"all", file.wstring()};
    case HoldMode::ReadWriteSharingAll:
        return {L"hold", L"write", L"all", file.wstring()};
    }
    // Reached by a value outside the enumerators. Without arguments the holder answers "usage", so
    // the state isn't "ok".
    return {};
}

} // namespace

// Relies on process_ being declared before state_: the process is started first, then its answer
// is awaited. Once the constructor returns, the hold is in place or state() tells why not.
FileHolder::FileHolder(const fs::path& file, HoldMode mode)
    : process_(holdArguments(file, mode)), state_(process_.answer().value_or("no answer")) {}

} // namespace tombwright::testing
