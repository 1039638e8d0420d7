// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

// The one way the GoogleTest tables name their rows: each row is a struct with a `name`, which
// names the test (--gtest_filter='*/upperCase') and prints the row when it fails. A table whose
// rows live in a file's unnamed namespace brings PrintTo in with a using-declaration there, so
// that GoogleTest finds it beside the rows.
namespace tombwright::testing {

// A row that is a name and one value: Row{"emptyPath", u""}.
template <typename Value> struct Row {
    const char* name;
    Value value;
};

// A name written out, or made for generated rows.
template <typename Row>
concept NamedRow = requires(const Row& row) {
    {std::string_view(row.name)};
};

struct RowName {
    template <NamedRow Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};

// Chosen by GoogleTest over its own byte dump, being the more constrained.
template <NamedRow Row> void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace tombwright::testing
