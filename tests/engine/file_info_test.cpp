// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_info.h"
#include "tests/engine/no_match_record.h"
#include "tests/support/row_name.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

namespace fs = std::filesystem;
using FileInfoMod::FindData;
using FileInfoMod::getFileInfo;

// Cuts the fixed 260-unit field at its first NUL. A field with no NUL gives all 260 units, since
// std::find then returns the end, so the read never leaves the array.
std::u16string nameOf(const std::array<char16_t, 260>& field) {
    return std::u16string(field.data(), std::find(field.begin(), field.end(), u'\0'));
}

TEST(GetFileInfo, ReportsTheSizeAndNameOfAnExistingFile) {
    ScratchFolder dir;
    const auto file = dir.write("Team.wwp", Bytes(500, 7));
    const FindData record = getFileInfo(file.u16string());
    EXPECT_EQ(record.nFileSizeHigh, 0);
    EXPECT_EQ(record.nFileSizeLow, 500);
    EXPECT_EQ(nameOf(record.cFileName), u"Team.wwp");
    // nameOf stops at the first NUL and can't show what lies behind the name, so the field's last
    // unit is checked by itself.
    EXPECT_EQ(record.cFileName.back(), u'\0');
    EXPECT_EQ(FileInfoMod::fileSize(record), 500u);
    // Only the directory bit is masked out, so other bits set for a plain file don't matter here.
    EXPECT_EQ(record.dwFileAttributes & FileInfoMod::attributeDirectory, 0);
}

// A row holds a function, not a path, because the scratch folder exists only once the test body
// runs.
class PathsThatMatchNothing
    : public ::testing::TestWithParam<Row<std::u16string (*)(const fs::path&)>> {};

TEST_P(PathsThatMatchNothing, GiveTheErrorRecord) {
    ScratchFolder dir;
    // With one real file present, "*.txt" fails against a folder that isn't empty, and the path
    // with a NUL has an existing name in front of it.
    dir.write("a.wwp", Bytes(10, 1));
    EXPECT_EQ(getFileInfo(GetParam().value(dir.path())), noMatchRecord());
}

// What the engine hands on as the record of no match is the record its description gives.
TEST(ErrorRecord, IsZeroButForErrorAndSpacesInTheName) {
    EXPECT_EQ(FileInfoMod::errorRecord(), noMatchRecord());
}

// The unary plus turns each lambda into a plain function pointer; without it each Row would deduce
// its own closure type. In pathWithANul, a lookup that stopped at the NUL would find a.wwp and
// fail the row.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathsThatMatchNothing,
    ::testing::Values(
        Row{"missingFile", +[](const fs::path& d) { return (d / "missing.wwp").u16string(); }},
        Row{"missingFolder",
            +[](const fs::path& d) { return (d / "no" / "such.wwp").u16string(); }},
        Row{"emptyPath", +[](const fs::path&) { return std::u16string(); }},
        Row{"wildcardMatchingNothing",
            +[](const fs::path& d) { return (d / "*.txt").u16string(); }},
        Row{"pathWithANul",
            +[](const fs::path& d) { return (d / "a.wwp").u16string() + u'\0' + u"x"; }}),
    RowName());

// The three files differ in size (3, 20 and 30 bytes), so a record with one file's name and
// another's size fails.
struct WildcardCase {
    const char* name;
    const char* pattern;
    std::u16string found;
    std::int32_t size;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, GiveTheFirstMatchingEntry) {
    ScratchFolder dir;
    dir.write("notes.txt", Bytes(3, 1));
    // Both this file and c.wwp match "*.wwp"; the star row expects 20 bytes, so taking the later
    // match would show as 30.
    dir.write("b.wwp", Bytes(20, 1));
    dir.write("c.wwp", Bytes(30, 1));
    const FindData record = getFileInfo((dir.path() / GetParam().pattern).u16string());
    EXPECT_EQ(nameOf(record.cFileName), GetParam().found);
    EXPECT_EQ(record.nFileSizeLow, GetParam().size);
}

// The name expected for "C.WW?" is c.wwp, as the file was written and not as the pattern was
// typed.
INSTANTIATE_TEST_SUITE_P(Patterns, Wildcards,
                         ::testing::Values(WildcardCase{"star", "*.wwp", u"b.wwp", 20},
                                           WildcardCase{"question", "note?.txt", u"notes.txt", 3},
                                           WildcardCase{"letterCaseIgnored", "C.WW?", u"c.wwp",
                                                        30}),
                         RowName());

TEST(FileSize, JoinsBothHalvesUnsigned) {
    FindData record;
    record.nFileSizeHigh = 1;
    record.nFileSizeLow = 0;
    EXPECT_EQ(FileInfoMod::fileSize(record), 1ull << 32);
    record.nFileSizeHigh = 0;
    record.nFileSizeLow = -1; // 2^32 - 1, read as negative in the record's signed form
    // Widening the low half with its sign would give 0xFFFFFFFFFFFFFFFF here, so it has to pass
    // through an unsigned 32-bit value first.
    EXPECT_EQ(FileInfoMod::fileSize(record), 0xFFFFFFFFull);
}

#ifndef _WIN32

// Linux lets a name hold * and ?: such a file is itself, not a pattern for its neighbours.
class LiteralWildcardNames : public ::testing::TestWithParam<Row<const char*>> {};

TEST_P(LiteralWildcardNames, NameThatFileItself) {
    ScratchFolder dir;
    // As a pattern, "Team?.wwp" would match this neighbour and "Team*.wwp" both; the sizes 100,
    // 200 and 600 tell which file was reported.
    dir.write("Team1.wwp", Bytes(100, 1));
    dir.write("Team12.wwp", Bytes(200, 1));
    const std::string name = GetParam().value;
    dir.write(name, Bytes(600, 1));
    const FindData record = getFileInfo((dir.path() / name).u16string());
    EXPECT_EQ(nameOf(record.cFileName), fs::path(name).u16string());
    EXPECT_EQ(record.nFileSizeLow, 600);
}

INSTANTIATE_TEST_SUITE_P(Names, LiteralWildcardNames,
                         ::testing::Values(Row{"question", "Team?.wwp"}, Row{"star", "Team*.wwp"}),
                         RowName());

// Where no file has the very name, the pattern's wildcards match names that hold them too.
TEST(WildcardNames, AreMatchedByThePatternsWildcards) {
    ScratchFolder dir;
    // The pattern "*.wwp" matches both files. This one is expected first: its '*' (0x2A) sorts
    // before 'b' (0x62).
    dir.write("*x.wwp", Bytes(600, 1));
    dir.write("b.wwp", Bytes(20, 1));
    const FindData record = getFileInfo((dir.path() / "*.wwp").u16string());
    EXPECT_EQ(nameOf(record.cFileName), u"*x.wwp");
    EXPECT_EQ(record.nFileSizeLow, 600);
}

// The record in the form Windows fills it, made from what Linux knows of the entry. Each row
// makes its entry in the folder and gives its path.
struct AttributeCase {
    const char* name;
    // The declared pointer type converts the rows' captureless lambdas by itself, so they need no
    // unary plus.
    fs::path (*make)(const ScratchFolder& dir);
    std::int32_t attributes; // the bits as Windows defines them
};

class PosixAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(PosixAttributes, MapToWindowsBits) {
    ScratchFolder dir;
    const fs::path entry = GetParam().make(dir);
    // The whole value is compared, not a mask: 0x80 stands for a plain file alone, and the
    // read-only row expects 0x1, not 0x81.
    EXPECT_EQ(getFileInfo(entry.u16string()).dwFileAttributes, GetParam().attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PosixAttributes,
    ::testing::Values(
        AttributeCase{"plainFile", [](const ScratchFolder& dir) { return dir.add("team.wwp"); },
                      0x80},
        AttributeCase{"readOnly",
                      [](const ScratchFolder& dir) {
                          const fs::path file = dir.add("team.wwp");
                          // Write permission is taken from owner, group and others alike, so the
                          // row doesn't depend on which of them decides that a file is read-only.
                          fs::permissions(file,
                                          fs::perms::owner_write | fs::perms::group_write |
                                              fs::perms::others_write,
                                          fs::perm_options::remove);
                          return file;
                      },
                      0x1},
        AttributeCase{"directory", [](const ScratchFolder& dir) { return dir.add("folder/"); },
                      0x10},
        AttributeCase{"dotName", [](const ScratchFolder& dir) { return dir.add(".team.wwp"); },
                      0x2}),
    RowName());

// 2001-09-09 01:46:40.1234567 UTC, in 100-nanosecond ticks since 1601-01-01.
constexpr std::uint64_t billionSecondsAsFileTime = 126444736001234567;

// Splits the ticks into low half, then high half. The casts keep the bits, so a half of 2^31 or
// more turns negative. 126444736001234567 gives low 1158829703 and high 29440209.
FileInfoMod::FileTime fileTime(std::uint64_t ticks) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks >> 32))};
}

TEST(PosixFileTimes, CountTicksFrom1601) {
    ScratchFolder dir;
    const fs::path file = dir.write("team.wwp", Bytes(5, 1));
    // Access time comes first, then write time. 123456700 ns is exactly 1234567 ticks of 100 ns,
    // so the conversion loses nothing; 10^9 seconds add 10^16 ticks to the 116444736000000000
    // between 1601 and 1970.
    const timespec times[2] = {{1000000000, 123456700}, {1000000000, 123456700}};
    // The times are set after the write, which would otherwise replace them with the current time.
    // If the call fails the test stops here, as the comparisons below would mean nothing.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const FindData record = getFileInfo(file.u16string());
    EXPECT_EQ(record.ftLastWriteTime, fileTime(billionSecondsAsFileTime));
    EXPECT_EQ(record.ftLastAccessTime, fileTime(billionSecondsAsFileTime));
}

#endif

} // namespace
} // namespace tombwright::testing
