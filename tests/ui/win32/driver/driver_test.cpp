// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the shipped tombwright.exe from a second process, as a user would: find the windows
// by their captions, the fields by the labels before them, type, choose, click, read and answer
// the message box, then look at the team file.
#include "tests/support/ready_run.h"
#include "tests/support/row_name.h"
#include "tests/support/run_cases.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/win32/driver/outside_controls.h"
#include "tests/ui/win32/driver/outside_process.h"

#include <commctrl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using namespace std::chrono_literals;
using testing::PrintTo;
namespace fs = std::filesystem;

std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}
std::wstring wide(std::string_view text) {
    return {text.begin(), text.end()};
}

// How the team file's path reaches the path box.
enum class PathFrom {
    Chooser, // the file chosen in the chooser's file list, then Open
    Typed,   // Open with no file chosen, which enables the change button; then the path typed
};

struct DriverRun {
    const char* name;
    RunCase run;
    PathFrom pathFrom;
};

// Every shared run case, its file chosen in the chooser, or typed where it names no file there;
// then the ways in that are the driver's own.
std::vector<DriverRun> makeDriverRuns() {
    std::vector<DriverRun> rows;
    for (const RunCase& row : runCases())
        rows.push_back({row.name, row,
                        row.run.fileName == teamFileName ? PathFrom::Chooser : PathFrom::Typed});
    for (const RunCase& row : runCases()) {
        if (std::string_view(row.name) == "success")
            rows.push_back({"typedPathTakesTheLastGrave", row, PathFrom::Typed});
        // The serial port, as Windows reads the name whatever follows its colon; nothing may
        // open it (serial_port_watch_test.sh runs this row with the port watched).
        if (std::string_view(row.name) == "missingFile") {
            DriverRun serialPort{"typedPathNamesASerialPort", row, PathFrom::Typed};
            serialPort.run.run.fileName = "COM1:";
            rows.push_back(serialPort);
        }
    }
    return rows;
}

const std::vector<DriverRun>& driverRuns() {
    static const std::vector<DriverRun> rows = makeDriverRuns();
    return rows;
}

class OutsideRun : public ::testing::TestWithParam<DriverRun> {
protected:
    void SetUp() override {
        teamFile = scratch.write(teamFileName, GetParam().run.run.file);
        program = std::make_unique<StartedProgram>(folderOfThisProgram() / L"tombwright.exe",
                                                   scratch.path());
        form1 = waitForShownWindow(program->processId(), L"Tombwright - WWP", 30s);
        ASSERT_NE(form1, nullptr) << "the main window never showed";
    }

    void TearDown() override {
        // A chooser left open by a failed case would keep the program running.
        if (const HWND chooser =
                waitForShownWindow(program->processId(), L"Select Your Team File", 0ms))
            ::PostMessageW(chooser, WM_CLOSE, 0, 0);
        if (form1 != nullptr && ::IsWindow(form1)) {
            ::PostMessageW(form1, WM_CLOSE, 0, 0);
            EXPECT_TRUE(program->waitForExit(10s)) << "closing the main window did not end it";
        }
    }

    HWND field(std::wstring_view label) {
        const HWND found = fieldAfterLabel(form1, label);
        EXPECT_NE(found, nullptr) << "no field after the label " << fs::path(label).string();
        return found;
    }

    HWND button(std::wstring_view caption) {
        const HWND found = findControl(form1, L"Button", caption);
        EXPECT_NE(found, nullptr) << "no button " << fs::path(caption).string();
        return found;
    }

    // Shows the chooser, chooses `fileName` in its file list unless empty, and presses Open.
    void openInChooser(std::wstring_view fileName) {
        click(button(L"Select Team File"));
        const HWND chooser =
            waitForShownWindow(program->processId(), L"Select Your Team File", 10s);
        ASSERT_NE(chooser, nullptr) << "the chooser never showed";
        if (!fileName.empty()) {
            bool chosen = false;
            for (HWND list : controlsOfClass(chooser, L"ListBox")) {
                const auto entries = listEntries(list);
                for (std::size_t i = 0; i < entries.size() && !chosen; ++i) {
                    if (entries[i] == fileName) {
                        chooseListEntry(list, static_cast<int>(i));
                        chosen = true;
                    }
                }
            }
            ASSERT_TRUE(chosen) << "no list of the chooser shows " << fs::path(fileName).string();
        }
        click(findControl(chooser, L"Button", L"Open"));
        ASSERT_TRUE(waitUntilGone(chooser, 10s)) << "Open did not close the chooser";
    }

    ScratchFolder scratch;
    fs::path teamFile;
    std::unique_ptr<StartedProgram> program;
    HWND form1 = nullptr;
};

TEST_P(OutsideRun, endsWithItsMessageAndTheFileAsItShouldBe) {
    const DriverRun& row = GetParam();
    const RunCase& run = row.run;
    const std::wstring fileName = wide(run.run.fileName);
    const HWND path = field(L"Team File:");
    const HWND change = button(L"Change My Grave!");
    ASSERT_FALSE(::IsWindowEnabled(change)) << "Change My Grave! is enabled before a file";

    const std::wstring folderText = scratch.path().wstring() + L"\\";
    if (row.pathFrom == PathFrom::Chooser) {
        ASSERT_NO_FATAL_FAILURE(openInChooser(fileName));
        EXPECT_EQ(textOf(path), folderText + fileName);
    } else {
        // Typed before any file was opened, a path enables nothing. The text is sent, so the
        // box and its parent have seen the change when typeText returns.
        typeText(path, folderText + fileName);
        ASSERT_FALSE(::IsWindowEnabled(change)) << "a typed path enabled Change My Grave!";
        ASSERT_NO_FATAL_FAILURE(openInChooser(L""));
        EXPECT_EQ(textOf(path), folderText);
        typeText(path, folderText + fileName);
    }
    ASSERT_TRUE(waitUntilEnabled(change, 5s)) << "Open did not enable Change My Grave!";

    typeText(field(L"Team Name (Case Matters):"), wide(run.run.team));
    typeText(field(L"First Worm's Name:"), wide(run.run.worm));
    const auto graveLists = controlsOfClass(form1, L"ComboBox");
    ASSERT_EQ(graveLists.size(), 1u);
    chooseComboEntry(graveLists[0], run.run.grave);

    click(change);
    const auto box = answerMessageBox(program->processId(), 20s);
    ASSERT_TRUE(box.has_value()) << "no message box came";
    EXPECT_EQ(box->title, wide(run.title));
    EXPECT_EQ(box->text, wide(run.text));

    // Back to idle: the buttons usable again and the status line blank.
    EXPECT_TRUE(waitUntilEnabled(change, 5s));
    EXPECT_TRUE(waitUntilEnabled(button(L"Select Team File"), 5s));
    const auto statusBars = controlsOfClass(form1, STATUSCLASSNAMEW);
    ASSERT_EQ(statusBars.size(), 1u);
    EXPECT_EQ(textOf(statusBars[0]), L"");

    EXPECT_EQ(readAll(teamFile), run.after);
}

INSTANTIATE_TEST_SUITE_P(Runs, OutsideRun, ::testing::ValuesIn(driverRuns()), RowName());

} // namespace
} // namespace tombwright::testing
