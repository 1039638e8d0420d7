#include "file_info.h"
#include "scratch_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tombwright::testing {
namespace {

using FileInfoMod::getFileInfo;
using FileInfoMod::WIN32_FIND_DATA;

std::u16string nameOf(const std::array<char16_t, 260>& field) {
    return std::u16string(field.data(), std::find(field.begin(), field.end(), u'\0'));
}

TEST(GetFileInfo, ReportsTheSizeAndNameOfAnExistingFile) {
    ScratchDir dir;
    const auto file = dir.write("Team.wwp", Bytes(500, 7));
    const WIN32_FIND_DATA record = getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 0);
    EXPECT_EQ(record.nFileSizeLow, 500);
    EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
    EXPECT_EQ(record.cFileName.back(), u'\0');
    EXPECT_EQ(FileInfoMod::fileSize(record), 500u);
    EXPECT_EQ(record.dwFileAttributes & FileInfoMod::attributeDirectory, 0);
    EXPECT_NE(record.ftLastWriteTime, FileInfoMod::FILETIME{});
}

TEST(GetFileInfo, PathsThatMatchNothingGiveTheErrorRecord) {
    ScratchDir dir;
    dir.write("a.wwp", Bytes(10, 1));
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"missing file", (dir.path() / "missing.wwp").u16string()},
        {"missing folder", (dir.path() / "no" / "such.wwp").u16string()},
        {"empty path", u""},
        {"wildcard matching nothing", (dir.path() / "*.txt").u16string()},
        {"path with a NUL", (dir.path() / "a.wwp").u16string() + u'\0' + u"x"},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        const WIN32_FIND_DATA record = getFileInfo(path);
        EXPECT_EQ(record.nFileSizeHigh, 0);
        EXPECT_EQ(record.nFileSizeLow, 0);
        EXPECT_EQ(record.dwFileAttributes, 0);
        EXPECT_EQ(record.ftCreationTime, FileInfoMod::FILETIME{});
        EXPECT_EQ(record.ftLastWriteTime, FileInfoMod::FILETIME{});
        EXPECT_EQ(record.dwReserved0, 0);
        EXPECT_EQ(record.dwReserved1, 0);
        EXPECT_EQ(std::u16string(record.cFileName.begin(), record.cFileName.end()),
                  u"Error" + std::u16string(255, u' '));
        EXPECT_TRUE(std::all_of(record.cAlternateFileName.begin(), record.cAlternateFileName.end(),
                                [](char16_t c) { return c == u'\0'; }));
        EXPECT_EQ(record, FileInfoMod::errorRecord());
    }
}

TEST(GetFileInfo, WildcardGivesTheFirstMatchingEntry) {
    ScratchDir dir;
    dir.write("notes.txt", Bytes(3, 1));
    dir.write("b.wwp", Bytes(20, 1));
    const WIN32_FIND_DATA record = getFileInfo((dir.path() / "*.wwp").u16string());
    EXPECT_EQ(nameOf(record.cFileName), u"b.wwp");
    EXPECT_EQ(record.nFileSizeLow, 20);

    const WIN32_FIND_DATA single = getFileInfo((dir.path() / "note?.txt").u16string());
    EXPECT_EQ(nameOf(single.cFileName), u"notes.txt");
    EXPECT_EQ(single.nFileSizeLow, 3);
}

TEST(GetFileInfo, RecordIsAPlainValueOfThePlatformLayout) {
    static_assert(std::is_trivially_copyable_v<WIN32_FIND_DATA>);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, nFileSizeHigh), 28u);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, nFileSizeLow), 32u);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, cFileName), 44u);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, cAlternateFileName), 44u + 520u);
    EXPECT_EQ(sizeof(WIN32_FIND_DATA), 592u);
}

TEST(FileSize, JoinsBothHalvesUnsigned) {
    WIN32_FIND_DATA record;
    record.nFileSizeHigh = 1;
    record.nFileSizeLow = 0;
    EXPECT_EQ(FileInfoMod::fileSize(record), 1ull << 32);
    record.nFileSizeHigh = 0;
    record.nFileSizeLow = -1; // 2^32 - 1, read as negative in the record's signed form
    EXPECT_EQ(FileInfoMod::fileSize(record), 0xFFFFFFFFull);
}

} // namespace
} // namespace tombwright::testing
