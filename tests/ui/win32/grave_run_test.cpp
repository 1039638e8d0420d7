// SPDX-License-Identifier: GPL-3.0-or-later
// Whole grave changes through the real window: the path chosen, the names typed, a grave
// chosen and "Change My Grave!" pressed, each message box answered as a user would.
#include "engine/grave_change_window.h"
#include "tests/engine/win32/other_process.h"
#include "tests/engine/win32/read_only_file.h"
#include "tests/support/row_name.h"
#include "tests/support/run_cases.h"
#include "tests/support/run_texts.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"
#include "tests/ui/win32/form1_probe.h"
#include "tests/ui/win32/support/message_box_answerer.h"
#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/window_subclass.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using testing::PrintTo;

namespace fs = std::filesystem;
using ui::win32::Form1Control;

// Records the status line each time the bar paints itself, a repeated line once.
class StatusPaints {
public:
    explicit StatusPaints(HWND bar)
        : subclass_(bar, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
              return paint(window, message, wParam, lParam);
          }) {}
    StatusPaints(const StatusPaints&) = delete;
    StatusPaints& operator=(const StatusPaints&) = delete;

    const std::vector<std::wstring>& lines() const { return lines_; }

private:
    LRESULT paint(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            std::wstring text(256, L'\0');
            text.resize(
                LOWORD(::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()))));
            if (lines_.empty() || lines_.back() != text)
                lines_.push_back(text);
        }
        return ::DefSubclassProc(bar, message, wParam, lParam);
    }

    std::vector<std::wstring> lines_;
    ui::win32::WindowSubclass subclass_;
};

// The form's control for each one a run disables while busy.
Form1Control form1Control(Control busy) {
    return *ui::win32::form1ControlNamed(controlName(busy));
}

std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

class GraveRun : public Form1Test {
protected:
    // Writes the run's team file as Wg.wwp, chooses the path it names, types its names and
    // chooses its grave.
    void arrange(const ReadyRun& run) {
        file = dir.write(teamFileName, run.file);
        const fs::path chosen = dir.path(run.fileName);
        form->openFile(chosen.parent_path().wstring() + L"\\", chosen.filename().wstring());
        ::SetWindowTextW(control(Form1Control::Text2), wide(run.team).c_str());
        ::SetWindowTextW(control(Form1Control::Text3), wide(run.worm).c_str());
        ::SendMessageW(control(Form1Control::Combo1), CB_SETCURSEL, run.grave, 0);
    }

    // Presses "Change My Grave!" and answers the box; the box as it came up, noting the status
    // line under it.
    std::optional<AnsweredBox> pressChangeMyGrave() {
        MessageBoxAnswerer answerer([this] {
            busyEnabledWhileShown.clear();
            for (Control busy : busyControls)
                busyEnabledWhileShown.push_back(::IsWindowEnabled(control(form1Control(busy))) !=
                                                FALSE);
            return statusText();
        });
        StatusPaints paints(control(Form1Control::stat1));
        ::SendMessageW(control(Form1Control::Command1), BM_CLICK, 0, 0);
        painted = paints.lines();
        EXPECT_EQ(answerer.boxes().size(), 1u);
        if (answerer.boxes().empty())
            return std::nullopt;
        return answerer.boxes().front();
    }

    // The box the run showed, what stood under it, the status lines painted on the way and the
    // window left idle; the team file is checked by the caller, once nothing holds it.
    void expectRun(const RunCase& run) {
        const std::optional<AnsweredBox> box = pressChangeMyGrave();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->title, wide(run.title));
        EXPECT_EQ(box->text, wide(run.text));
        EXPECT_EQ(box->noted, wide(statusUnderBox(run)));
        // A run disables its controls together and enables them together.
        EXPECT_EQ(busyEnabledWhileShown,
                  std::vector<bool>(std::size(busyControls), run.enabledUnderBox));
        expectPlainBoxOverTheWindow(*box);
        // Each status line the run shows is painted, then the blank line it ends with; a run
        // that never gets to the file paints none.
        std::vector<std::wstring> expectedPaints;
        for (std::u16string_view status : run.statuses)
            expectedPaints.push_back(wide(status));
        if (!expectedPaints.empty())
            expectedPaints.push_back(L"");
        EXPECT_EQ(painted, expectedPaints);
        expectIdle();
    }

    void expectIdle() {
        for (Control busy : busyControls)
            EXPECT_TRUE(::IsWindowEnabled(control(form1Control(busy)))) << controlName(busy);
        EXPECT_EQ(statusText(), L"");
        EXPECT_TRUE(form->isLoaded());
    }

    void expectPlainBoxOverTheWindow(const AnsweredBox& box) {
        EXPECT_EQ(box.owner, form->window());
        EXPECT_FALSE(box.showsIcon);
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    }

    ScratchFolder dir;
    fs::path file; // Wg.wwp in the run's folder
    std::vector<std::wstring> painted;
    std::vector<bool> busyEnabledWhileShown;
};

class GraveRunCases : public GraveRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GraveRunCases, ShowTheirBoxAndEndIdle) {
    const RunCase& run = GetParam();
    arrange(run.run);
    ASSERT_NO_FATAL_FAILURE(expectRun(run));
    EXPECT_EQ(readAll(file), run.after);
}

INSTANTIATE_TEST_SUITE_P(Form1, GraveRunCases, ::testing::ValuesIn(runCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// A file another process holds open for reading is refused as a missing one is.
TEST_F(GraveRun, HeldByAnotherProcess) {
    arrange({});
    std::optional<FileHolder> holder(std::in_place, file, HoldMode::Read);
    ASSERT_EQ(holder->state(), "ok");
    const Bytes before = readyTeamFile();
    ASSERT_NO_FATAL_FAILURE(expectRun({"heldByAnotherProcess",
                                       {},
                                       titleError,
                                       std::u16string(loadFailedText),
                                       {statusLoading},
                                       false,
                                       before}));
    holder.reset();
    EXPECT_EQ(readAll(file), before);
}

TEST_F(GraveRun, SecondRunAfterAFailureSucceeds) {
    arrange({.fileName = "Missing.wwp", .grave = 0x2A});
    ASSERT_TRUE(pressChangeMyGrave().has_value());

    form->openFile(dir.path().wstring() + L"\\", file.filename().wstring());
    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, wide(titleComplete));
    EXPECT_EQ(readAll(file), withByte(readyTeamFile(), readyGraveAt, 0x2A));
}

TEST_F(GraveRun, EditedPathIsTheOneTheRunUses) {
    arrange({.fileName = "Missing.wwp", .grave = 0x01});
    ::SetWindowTextW(control(Form1Control::Text1), file.wstring().c_str());
    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, wide(titleComplete));
    EXPECT_EQ(readAll(file), withByte(readyTeamFile(), readyGraveAt, 0x01));
}

TEST_F(GraveRun, FocusStaysWithChangeMyGraveAfterTheRun) {
    arrange({});
    ::SetFocus(control(Form1Control::Command1));
    ASSERT_TRUE(pressChangeMyGrave().has_value());
    EXPECT_EQ(::GetFocus(), control(Form1Control::Command1));
}

TEST_F(GraveRun, RunsWhileTheChooserIsOpen) {
    arrange({});
    ::SendMessageW(control(Form1Control::Command2), BM_CLICK, 0, 0);
    processPendingMessages();
    ASSERT_NE(ui::win32::openDialogWindow(), nullptr);

    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, wide(titleComplete));
    EXPECT_EQ(readAll(file), withByte(readyTeamFile(), readyGraveAt, 0x7F));
    EXPECT_NE(ui::win32::openDialogWindow(), nullptr);
}

TEST_F(GraveRun, ReadOnlyTeamFileShowsTheWriteFailureAndStaysUnchanged) {
    arrange({});
    const ReadOnlyAttribute readOnly(file);
    ASSERT_TRUE(readOnly.set());
    // Wine run as root would write to it all the same; the Windows suite runs this case as root
    // and again as an unprivileged user, whom the system refuses too.

    ASSERT_NO_FATAL_FAILURE(expectRun({"readOnlyTeamFile",
                                       {},
                                       titleError,
                                       std::u16string(unknownErrorText),
                                       {statusLoading, statusParsing, statusWriting},
                                       false,
                                       readyTeamFile()}));
    EXPECT_EQ(readAll(file), readyTeamFile());
}

} // namespace
} // namespace tombwright::testing
