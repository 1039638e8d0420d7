// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

namespace tombwright::bench {

// What one figure's runs came to: on a shared, noisy machine the median is what to compare, and
// the fastest and slowest say how far to trust it.
struct Spread {
    double fastest = 0;
    double median = 0;
    double slowest = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return {values.front(), (values[(n - 1) / 2] + values[n / 2]) / 2, values.back()};
}

} // namespace tombwright::bench
