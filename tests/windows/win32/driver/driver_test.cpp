// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the shipped tombwright.exe from a second process, as a user would: find the windows
// by their captions, the fields by the labels before them, type, choose, click, read and answer
// the message box, then look at the team file.
#include "engine/messages.h"
#include "graves/grave_list.h"
#include "tests/engine/scratch_dir.h"
#include "tests/windows/win32/driver/outside_controls.h"
#include "tests/windows/win32/driver/outside_process.h"
#include "tests/windows/win32/driver/team_file_fixture.h"

#include <commctrl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tombwright::outside {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}
std::wstring wide(std::string_view text) {
    return {text.begin(), text.end()};
}

template <typename... Pieces> std::wstring joined(const Pieces&... pieces) {
    return (wide(pieces) + ...);
}

// How the team file's path reaches the path box.
enum class PathFrom {
    Chooser, // the file chosen in the chooser's file list, then Open
    Typed,   // Open with no file chosen, which enables the change button; then the path typed
};

struct RunCase {
    const char* name;
    PathFrom pathFrom;
    const wchar_t* fileName; // in the program's start folder; only WG.WWP exists
    std::string_view teamName;
    std::string_view wormName;
    int grave;
    std::u16string_view title;
    std::wstring text;
    bool graveWritten;
};

// Rows are named in the test's name; the row itself need not be printed.
void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.name;
}

std::wstring success(std::string_view team, int grave) {
    return joined(messages::successBeforeTeam, team, messages::successBeforeGrave,
                  graveList[static_cast<std::size_t>(grave)].displayText, messages::successEnd);
}

constexpr auto team = TeamFileFixture::teamName;
constexpr auto worm = TeamFileFixture::wormName;

const RunCase runCases[] = {
    {"chosenFileTakesTheGrave", PathFrom::Chooser, L"WG.WWP", team, worm, 0x2A,
     messages::titleComplete, success(team, 0x2A), true},
    {"typedPathTakesTheLastGrave", PathFrom::Typed, L"WG.WWP", team, worm, 0x7F,
     messages::titleComplete, success(team, 0x7F), true},
    {"teamNameTooShort", PathFrom::Chooser, L"WG.WWP", "Bogg", worm, 0x2A,
     messages::titleNameLength, wide(messages::teamNameTooShort), false},
    {"wormNameTooShort", PathFrom::Chooser, L"WG.WWP", team, "Spad", 0x2A,
     messages::titleNameLength, wide(messages::wormNameTooShort), false},
    {"teamNotFound", PathFrom::Chooser, L"WG.WWP", "Nobody Here", worm, 0x2A, messages::titleError,
     joined(messages::teamNotFoundBefore, "Nobody Here", messages::teamNotFoundAfter), false},
    {"wormNotFound", PathFrom::Chooser, L"WG.WWP", team, "Somebody", 0x2A, messages::titleError,
     joined(messages::wormNotFoundBefore, "Somebody", messages::wormNotFoundAfter), false},
    {"typedPathNamesNoFile", PathFrom::Typed, L"Gone.wwp", team, worm, 0x2A, messages::titleError,
     wide(messages::loadFailed), false},
    // The serial port, as Windows reads the name whatever follows its colon; nothing may open it
    // (serial_port_watch_test.sh runs this row with the port watched).
    {"typedPathNamesASerialPort", PathFrom::Typed, L"COM1:", team, worm, 0x2A, messages::titleError,
     wide(messages::loadFailed), false},
};

class OutsideRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        teamFile = scratch.write("WG.WWP", TeamFileFixture::bytes());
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

    tombwright::testing::ScratchDir scratch;
    fs::path teamFile;
    std::unique_ptr<StartedProgram> program;
    HWND form1 = nullptr;
};

TEST_P(OutsideRun, endsWithItsMessageAndTheFileAsItShouldBe) {
    const RunCase& run = GetParam();
    const HWND path = field(L"Team File:");
    const HWND change = button(L"Change My Grave!");
    ASSERT_FALSE(::IsWindowEnabled(change)) << "Change My Grave! is enabled before a file";

    const std::wstring folderText = scratch.path().wstring() + L"\\";
    if (run.pathFrom == PathFrom::Chooser) {
        ASSERT_NO_FATAL_FAILURE(openInChooser(run.fileName));
        EXPECT_EQ(textOf(path), folderText + run.fileName);
    } else {
        // Typed before any file was opened, a path enables nothing. The text is sent, so the
        // box and its parent have seen the change when typeText returns.
        typeText(path, folderText + run.fileName);
        ASSERT_FALSE(::IsWindowEnabled(change)) << "a typed path enabled Change My Grave!";
        ASSERT_NO_FATAL_FAILURE(openInChooser(L""));
        EXPECT_EQ(textOf(path), folderText);
        typeText(path, folderText + run.fileName);
    }
    ASSERT_TRUE(waitUntilEnabled(change, 5s)) << "Open did not enable Change My Grave!";

    typeText(field(L"Team Name (Case Matters):"), wide(run.teamName));
    typeText(field(L"First Worm's Name:"), wide(run.wormName));
    const auto graveLists = controlsOfClass(form1, L"ComboBox");
    ASSERT_EQ(graveLists.size(), 1u);
    chooseComboEntry(graveLists[0], run.grave);

    click(change);
    const auto box = answerMessageBox(program->processId(), 20s);
    ASSERT_TRUE(box.has_value()) << "no message box came";
    EXPECT_EQ(box->title, wide(run.title));
    EXPECT_EQ(box->text, run.text);

    // Back to idle: the buttons usable again and the status line blank.
    EXPECT_TRUE(waitUntilEnabled(change, 5s));
    EXPECT_TRUE(waitUntilEnabled(button(L"Select Team File"), 5s));
    const auto statusBars = controlsOfClass(form1, STATUSCLASSNAMEW);
    ASSERT_EQ(statusBars.size(), 1u);
    EXPECT_EQ(textOf(statusBars[0]), L"");

    auto expected = TeamFileFixture::bytes();
    if (run.graveWritten)
        expected[TeamFileFixture::graveOffset] = static_cast<std::uint8_t>(run.grave);
    EXPECT_EQ(tombwright::testing::readAll(teamFile), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, OutsideRun, ::testing::ValuesIn(runCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tombwright::outside
