// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/win32/chooser/drive_source.h"

#include <array>
#include <cwchar>
#include <windows.h>

namespace tombwright::win32 {

namespace {

bool startsWithFolded(const std::wstring& text, const std::wstring& prefix) {
    // The length is checked first because the comparison reads prefix.size() characters of text.
    // TRUE ignores case, so "c:\games" starts with "C:\".
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

bool liesUnder(const std::wstring& path, const std::wstring& root) {
    if (!startsWithFolded(path, root)) {
        return false;
    }
    // "C:\Games" holds "C:\Games\x" but not "C:\Gamesx".
    return path.size() == root.size() || root.ends_with(L'\\') || path[root.size()] == L'\\';
}

class SystemDriveSource final : public DriveSource {
public:
    std::vector<DriveEntry> drives() const override {
        // No "insert a disk" box from the system while empty drives are asked for their label.
        const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        std::array<wchar_t, 1024> roots{};
        const DWORD length =
            GetLogicalDriveStringsW(static_cast<DWORD>(roots.size() - 1), roots.data());
        std::vector<DriveEntry> found;
        // 0 means failure, and a buffer too small makes the call return the size it needs; in both
        // cases the list stays empty.
        if (length > 0 && length < roots.size()) {
            // The roots follow one another, each ended by a zero, with an empty string last. "C:\"
            // and "D:\" take 4 characters each, so root moves from offset 0 to 4 to 8 and stops
            // there.
            for (const wchar_t* root = roots.data(); *root != L'\0';
                 root += std::wcslen(root) + 1) {
                std::wstring text{static_cast<wchar_t>(std::towlower(root[0])), L':'};
                std::array<wchar_t, MAX_PATH + 1> label{};
                if (GetVolumeInformationW(root, label.data(), static_cast<DWORD>(label.size()),
                                          nullptr, nullptr, nullptr, nullptr, 0) &&
                    label[0] != L'\0') {
                    text += L" [" + std::wstring(label.data()) + L"]";
                }
                found.push_back({text, root});
            }
        }
        // The error mode belongs to the whole process, so the caller's mode is put back once the
        // volumes have been asked.
        SetErrorMode(previousMode);
        return found;
    }
};

} // namespace

std::unique_ptr<DriveSource> systemDriveSource() {
    return std::make_unique<SystemDriveSource>();
}

int driveIndexOf(const std::vector<DriveEntry>& drives, const std::wstring& path) {
    int best = -1;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::wstring& root = drives[i].root;
        // Roots can nest, so the search goes through the whole list and keeps the longest match;
        // of equal roots the first stays.
        if (liesUnder(path, root) &&
            (best < 0 || root.size() > drives[static_cast<std::size_t>(best)].root.size())) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::wstring directoryOnDrive(const std::vector<DriveEntry>& drives, int index,
                              const std::wstring& currentDirectory) {
    // Covers the -1 that driveIndexOf gives when no drive holds a path.
    if (index < 0 || index >= static_cast<int>(drives.size())) {
        return {};
    }
    // Asks for the best match rather than for liesUnder alone: a directory under a longer root
    // nested in this drive belongs to that other entry, and this drive then answers with its own
    // root.
    if (driveIndexOf(drives, currentDirectory) == index) {
        return currentDirectory;
    }
    return drives[static_cast<std::size_t>(index)].root;
}

} // namespace tombwright::win32
