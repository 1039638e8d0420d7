// SPDX-License-Identifier: GPL-3.0-or-later
// A second process for the sharing tests: it opens, deletes or renames a file the way it is
// told and answers on its standard output with one line, "ok" or "error N" (the system's
// error code). A hold lasts until its standard input closes.
//
//   hold read|write none|all PATH   open with that access and share mode, and keep it open
//   open read|write PATH            open with every sharing allowed, and close again
//   delete PATH
//   rename PATH                     to PATH.moved
#include <string>
#include <string_view>
#include <windows.h>

namespace {

void answer(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                &written, nullptr);
}

int answerLastError() {
    const DWORD error = ::GetLastError();
    answer("error " + std::to_string(error));
    return 1;
}

void awaitRelease() {
    char ignored[64];
    DWORD got = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), ignored, sizeof ignored, &got, nullptr) &&
           got != 0) {
    }
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD accessOf(std::wstring_view word) {
    return word == L"write" ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
}

HANDLE openExisting(const wchar_t* path, DWORD access, DWORD share) {
    return ::CreateFileW(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring_view action = argc > 1 ? argv[1] : L"";
    const wchar_t* path = argv[argc - 1];

    if (action == L"hold" && argc == 5) {
        const HANDLE file = openExisting(path, accessOf(argv[2]),
                                         std::wstring_view(argv[3]) == L"all" ? shareAll : 0);
        if (file == INVALID_HANDLE_VALUE)
            return answerLastError();
        answer("ok");
        awaitRelease();
        ::CloseHandle(file);
        return 0;
    }
    if (action == L"open" && argc == 4) {
        const HANDLE file = openExisting(path, accessOf(argv[2]), shareAll);
        if (file == INVALID_HANDLE_VALUE)
            return answerLastError();
        ::CloseHandle(file);
        answer("ok");
        return 0;
    }
    if (action == L"delete" && argc == 3) {
        if (!::DeleteFileW(path))
            return answerLastError();
        answer("ok");
        return 0;
    }
    if (action == L"rename" && argc == 3) {
        if (!::MoveFileW(path, (std::wstring(path) + L".moved").c_str()))
            return answerLastError();
        answer("ok");
        return 0;
    }
    answer("usage");
    return 2;
}
