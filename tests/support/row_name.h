// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// For GoogleTest tables whose rows are structs with a `name`: each row is named and printed by
// it, so one row runs alone (--gtest_filter='*/upperCase') and a failure says which row it was.
// A test file brings both in with using-declarations inside its own namespace.
namespace tombwright::testing {

// A row that is a name and one value: Row{"emptyPath", u""}.
template <typename Value> struct Row {
    const char* name;
    Value value;
};

template <typename Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<const char*>;
};

struct RowName {
    template <NamedRow Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Chosen by GoogleTest over its own byte dump, being the more constrained.
template <NamedRow Row> void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace tombwright::testing
