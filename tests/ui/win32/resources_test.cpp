// SPDX-License-Identifier: GPL-3.0-or-later
// What the program file carries besides its code: the icons, the version details, the manifest
// and the DLLs it imports, read from the built tombwright.exe copied beside this test.
#include "ui/win32/resources/resource_ids.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;

// Checks the built program file without running it. The fixture maps the file before each of its
// tests and unmaps it afterwards, and both the resource views and the walk through the import
// table read straight from that mapping, so neither may outlast the test. The version test goes by
// the file's path instead, through the version functions. The last test needs no fixture: it looks
// at the common controls loaded into this test process.
fs::path besideThisTest(const wchar_t* name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / name;
}

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = besideThisTest(L"tombwright.exe");
        // Maps the file without running its code or loading its imports. The image flag lays the
        // sections out as in a running program, which importedDlls needs: it adds the addresses in
        // the headers to the base.
        module_ = ::LoadLibraryExW(program_.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << program_;
    }
    void TearDown() override {
        // TearDown also runs after the assertion in SetUp has failed, and the module is null then.
        if (module_ != nullptr)
            ::FreeLibrary(module_);
    }

    // The view points into the mapped file: nothing is copied or needs freeing, and it ends with
    // module_. A resource that isn't found gives an empty view, which the tests check before
    // reading.
    std::string_view resource(LPCWSTR type, LPCWSTR name) const {
        HRSRC found = ::FindResourceW(module_, name, type);
        if (found == nullptr)
            return {};
        return {static_cast<const char*>(::LockResource(::LoadResource(module_, found))),
                ::SizeofResource(module_, found)};
    }

    fs::path program_;
    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// The packing matters: these fields take 14 bytes, but the DWORD would round the struct up to 16
// by default, and each entry after the first would be read from the wrong place.
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

TEST_F(ProgramFile, CarriesTheIconAtSixteenAndThirtyTwoPixels) {
    const std::string_view group = resource(RT_GROUP_ICON, MAKEINTRESOURCEW(programIconId));
    ASSERT_GE(group.size(), sizeof(IconDirectory));
    const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
    // Two icons, for example, need 6 + 2 * 14 = 34 bytes. An exact match here keeps the loop below
    // inside the resource.
    ASSERT_EQ(group.size(), sizeof(IconDirectory) + directory->count * sizeof(IconDirectoryEntry));
    const auto* entries = reinterpret_cast<const IconDirectoryEntry*>(directory + 1);
    std::set<int> sizes;
    for (WORD index = 0; index < directory->count; ++index) {
        EXPECT_EQ(entries[index].width, entries[index].height);
        // A set, so several images of one size, such as different colour depths, count once; a
        // missing or additional size fails the comparison.
        sizes.insert(entries[index].width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32}));
}

TEST_F(ProgramFile, NamesItselfInItsVersionDetails) {
    const DWORD size = ::GetFileVersionInfoSizeW(program_.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> details(size);
    ASSERT_TRUE(::GetFileVersionInfoW(program_.c_str(), 0, size, details.data()));
    const auto value = [&](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT length = 0;
        // The key names one string table of the version details, so a value stored only under
        // another table comes back empty and fails its test.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!::VerQueryValueW(details.data(), key.c_str(), reinterpret_cast<void**>(&text),
                              &length))
            return std::wstring();
        // VerQueryValueW returns a pointer into details; the copy gives the caller a string of its
        // own.
        return std::wstring(text);
    };
    EXPECT_EQ(value(L"ProductName"), L"Tombwright");
    EXPECT_EQ(value(L"OriginalFilename"), L"tombwright.exe");
    EXPECT_FALSE(value(L"FileVersion").empty());
}

// Common controls 6 for the visual styles, and a dpi per screen.
TEST_F(ProgramFile, AsksForCommonControlsSixAndPerMonitorDpi) {
    const std::string_view manifest = resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    // The manifest is searched as plain text, so the order of the attributes and the single space
    // between them must match too.
    EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
              std::string_view::npos);
    EXPECT_NE(manifest.find("<dpiAwareness"), std::string_view::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string_view::npos);
}

// The DLLs the program file names in its import table, in lower case.
std::vector<std::string> importedDlls(HMODULE module) {
    // Mapped as an image, with the low bits of its handle marking it so.
    const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<std::uintptr_t>(module) &
                                                     ~std::uintptr_t{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The DOS header at the start of the image holds the offset of the NT headers.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    // The descriptors carry no count: one whose Name is zero ends them. A zero table address means
    // there are no imports, and is tested before the first descriptor is read.
    for (const auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + table.VirtualAddress);
         table.VirtualAddress != 0 && entry->Name != 0; ++entry) {
        std::string name(reinterpret_cast<const char*>(base + entry->Name));
        // Import tables keep the linker's spelling, such as USER32.dll, while the test compares
        // exact lower-case names.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char letter) { return static_cast<char>(::tolower(letter)); });
        names.push_back(name);
    }
    return names;
}

// Only the chooser's accessible names use oleacc and oleaut32, which it loads when asked; the
// main window's start loads neither, nor what they import.
TEST_F(ProgramFile, ImportsNeitherOleaccNorOleaut32) {
    const std::vector<std::string> imports = importedDlls(module_);
    // An empty list would pass both checks below, so a DLL known to be imported has to be found
    // first.
    ASSERT_NE(std::find(imports.begin(), imports.end(), "user32.dll"), imports.end())
        << "no import table read";
    for (const char* loadedWhenNeeded : {"oleacc.dll", "oleaut32.dll"})
        EXPECT_EQ(std::find(imports.begin(), imports.end(), loadedWhenNeeded), imports.end())
            << loadedWhenNeeded;
}

// This test program carries the same manifest, so it gets what the program gets.
TEST(CommonControls, AreVersionSixFromTheSideBySideStore) {
    // GetModuleHandleW finds only a DLL that is already loaded and loads none itself, so this sees
    // the copy the process really uses.
    HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(controls, path.data(), static_cast<DWORD>(path.size())));
    for (wchar_t& character : path)
        character = static_cast<wchar_t>(::towlower(character));
    // The copy in the system folder has neither part in its path, so falling back to it fails
    // here.
    EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos) << fs::path(path).string();
    EXPECT_NE(path.find(L"common-controls"), std::wstring::npos) << fs::path(path).string();
}

} // namespace
} // namespace tombwright::testing
