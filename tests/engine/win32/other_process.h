// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tombwright::testing {

// A run of the file holder beside the test program (see file_holder_main.cpp): a second
// process that does one thing to a file and answers with one line.
class OtherProcess {
public:
    explicit OtherProcess(const std::vector<std::wstring>& arguments);
    // Closes its standard input, which ends a hold, and waits for it to end.
    ~OtherProcess();
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Its answer, or nothing if none came within `timeout`.
    std::optional<std::string> answer(std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    void* process_ = nullptr;
    void* input_ = nullptr;  // our end of its standard input
    void* output_ = nullptr; // our end of its standard output
    std::string pending_;
};

// What another process's open, delete or rename of `file` came to: "ok" or "error N".
std::string otherProcessOpens(const std::filesystem::path& file, bool forWriting);
std::string otherProcessDeletes(const std::filesystem::path& file);
std::string otherProcessRenames(const std::filesystem::path& file);

// The answer to expect when the file's share mode refused the other process.
std::string sharingViolation();

enum class HoldMode { Read, ReadWrite, ReadSharingAll, ReadWriteSharingAll };

// Another process that holds `file` the given way for as long as this object lives.
class FileHolder {
public:
    FileHolder(const std::filesystem::path& file, HoldMode mode);
    // "ok" once the hold is in place, else the other process's error.
    const std::string& state() const { return state_; }

private:
    OtherProcess process_;
    std::string state_;
};

} // namespace tombwright::testing
