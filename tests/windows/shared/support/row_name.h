// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace tombwright::windows::testing {

// Names each row of a TEST_P table after its `name` field, so one row runs alone:
// --gtest_filter='*/upperCase'.
struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

} // namespace tombwright::windows::testing
