// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/bytes.h"
#include "tests/support/ready_run.h"

#include <string>
#include <string_view>
#include <vector>

namespace tombwright::testing {

// One whole run as its user sees it, whatever the front end: what is given to it, the one box
// that comes up and what stands under it, and the team file afterwards. Every front end's run
// tests take their rows from here and add the ways in that are their own.
struct RunCase {
    const char* name;
    ReadyRun run;
    std::u16string_view title;
    std::u16string text;
    // The status texts a run shows before its box, in order; the last one stands under the box.
    std::vector<std::u16string_view> statuses;
    // Whether the controls a run disables while busy are enabled again under the box.
    bool enabledUnderBox;
    Bytes after; // the team file, Wg.wwp, once the run is over
};

const std::vector<RunCase>& runCases();

// The status text under a case's box: none if the run never got to the file.
std::u16string_view statusUnderBox(const RunCase& row);

} // namespace tombwright::testing
