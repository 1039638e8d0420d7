// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's tests give scratch entries the system's attributes; the scratch folder must still
// go with everything in it, or every run would leave its trees behind.
#include "tests/support/row_name.h"
#include "tests/ui/win32/chooser/chooser_fixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace tombwright::testing;

namespace {

// Rows print as their names.
using tombwright::testing::PrintTo;

struct AttributeCase {
    const char* name;
    // Beside inside/team.wwp; a folder's name ends in "/".
    const char* entry;
    DWORD attributes;
};

class ScratchFolderWithAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(ScratchFolderWithAttributes, GoesWithEverythingInIt) {
    const AttributeCase& row = GetParam();
    std::filesystem::path root;
    {
        const ScratchFolder folder({"inside/team.wwp"});
        setAttributes(folder.add(row.entry), row.attributes);
        root = folder.path();
        ASSERT_TRUE(std::filesystem::exists(root));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ScratchFolderWithAttributes,
    ::testing::Values(AttributeCase{"readOnlyFile", "kept.wwp", FILE_ATTRIBUTE_READONLY},
                      AttributeCase{"hiddenFile", "secret.wwp", FILE_ATTRIBUTE_HIDDEN},
                      AttributeCase{"systemFile", "system.wwp", FILE_ATTRIBUTE_SYSTEM},
                      AttributeCase{"hiddenFolderWithAFile", "inside/", FILE_ATTRIBUTE_HIDDEN}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
