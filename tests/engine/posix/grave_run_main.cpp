// SPDX-License-Identifier: GPL-3.0-or-later
// One whole grave change in a process of its own, started as the program starts: prepared
// first thing, as main does, then the run on the platform's file access. For the tests that
// must see what the process itself does with a signal or a limit. Prints the run as
// tests/engine/posix/run_report.h reads it.
//
// Usage: tombwright_grave_run PATH TEAM WORM GRAVE-INDEX

#include "engine/change_grave.h"
#include "engine/team_file.h"
#include "engine/utf16.h"
#include "tests/engine/posix/run_report.h"
#include "tests/engine/recording_window.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    tombwright::prepareProcessForFileSharing();
    if (argc != 5)
        return 2;
    tombwright::testing::RecordingWindow window;
    window.text1 = tombwright::fromUtf8(argv[1]);
    window.text2 = tombwright::fromUtf8(argv[2]);
    window.text3 = tombwright::fromUtf8(argv[3]);
    window.listIndex = std::stoi(argv[4]);
    const tombwright::RunResult result = tombwright::changeGrave(window);
    for (const std::string& line : window.transcript)
        std::printf("%s\n", line.c_str());
    std::printf("%s\n", tombwright::testing::endedLine(result).c_str());
    return 0;
}
