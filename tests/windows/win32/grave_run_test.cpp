// SPDX-License-Identifier: GPL-3.0-or-later
// Whole grave changes through the real window: the path chosen, the names typed, a grave
// chosen and "Change My Grave!" pressed, each message box answered as a user would.
#include "engine/grave_change_window.h"
#include "tests/engine/game_team_files.h"
#include "tests/engine/scratch_dir.h"
#include "tests/engine/win32/other_process.h"
#include "tests/engine/win32/read_only_file.h"
#include "tests/windows/win32/form1_probe.h"
#include "tests/windows/win32/support/message_box_answerer.h"
#include "tests/windows/win32/support/message_pump.h"
#include "windows/win32/form_instances.h"
#include "windows/win32/runtime/common_controls.h"
#include "windows/win32/runtime/window_subclass.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tombwright::testing {
namespace {

using testing::PrintTo;

namespace fs = std::filesystem;
using win32::Form1Control;

// Each test starts from a fresh team file in a scratch folder, fills the form's controls and
// presses Command1 with a sent click, so the whole run, message box included, is over when the
// click returns. While the box is up, the answerer's callback notes the status line and which
// controls are enabled; meanwhile a subclass on the status bar gathers the lines it paints. The
// tests then compare the box, these notes and the file's bytes with what they expect. The table's
// rows share one test body, and the separate tests after it cover sequences and conditions that a
// row cannot express.
constexpr std::size_t teamAt = 30;
// The grave byte lies 220 bytes past the team name's first byte, here 30 + 220 = 250; in the plain
// file a successful run may change this byte alone.
constexpr std::size_t graveAt = teamAt + 220;

// Records the status line each time the bar paints itself, a repeated line once.
class StatusPaints {
public:
    explicit StatusPaints(HWND bar)
        : subclass_(bar, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
              return paint(window, message, wParam, lParam);
          }) {}
    // The subclass procedure has captured this object's address, so a copy would not receive the
    // bar's messages itself.
    StatusPaints(const StatusPaints&) = delete;
    StatusPaints& operator=(const StatusPaints&) = delete;

    const std::vector<std::wstring>& lines() const { return lines_; }

private:
    LRESULT paint(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            // SB_GETTEXTW takes no buffer size, so a status line must fit in these 256 characters
            // with its terminator; the low word of the result is the length the text is cut to.
            std::wstring text(256, L'\0');
            text.resize(
                LOWORD(::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()))));
            // Compares with the last line alone: paints of A, A, B, A are kept as A, B, A.
            if (lines_.empty() || lines_.back() != text)
                lines_.push_back(text);
        }
        // The bar must still handle WM_PAINT itself, since an area left unpainted would keep
        // bringing the message back.
        return ::DefSubclassProc(bar, message, wParam, lParam);
    }

    std::vector<std::wstring> lines_;
    // Declared after lines_, so it is built once the vector exists and is destroyed before it.
    win32::WindowSubclass subclass_;
};

// The form's control for each one a run disables while busy.
Form1Control form1Control(Control busy) {
    // The result is dereferenced directly, so each control in busyControls must share its name
    // with a control of the form.
    return *win32::form1ControlNamed(controlName(busy));
}

class GraveRun : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        // The same bytes stay in memory, so that a test can compare the file with them after the
        // run.
        before = teamFile(600, teamAt, u"Bravo", u"Alpha");
        file = dir.write("Wg.wwp", before);
    }

    // Hands the form the folder, with its closing backslash, and the file name apart, without
    // showing the chooser; the file need not exist.
    void chooseFile(const fs::path& chosen) {
        form->openFile(chosen.parent_path().wstring() + L"\\", chosen.filename().wstring());
    }

    void typeNames(const wchar_t* team, const wchar_t* worm) {
        ::SetWindowTextW(control(Form1Control::Text2), team);
        ::SetWindowTextW(control(Form1Control::Text3), worm);
    }

    // The index doubles as the grave's value: choosing entry 0x7F (127) makes the tests expect the
    // byte 0x7F in the file. CB_SETCURSEL sends the form no CBN_SELCHANGE, unlike a user's choice.
    void chooseGrave(int index) {
        ::SendMessageW(control(Form1Control::Combo1), CB_SETCURSEL, index, 0);
    }

    // Presses "Change My Grave!" and answers the box; the box as it came up.
    std::optional<AnsweredBox> pressChangeMyGrave() {
        // The answerer must stand before the click: BM_CLICK is sent, so the call does not return
        // until the run has ended, and the run waits for its box to be answered.
        MessageBoxAnswerer answerer([this] {
            // A test may press twice, so the notes from an earlier box are dropped first.
            busyEnabledWhileShown.clear();
            for (Control busy : busyControls)
                busyEnabledWhileShown.push_back(::IsWindowEnabled(control(form1Control(busy))) !=
                                                FALSE);
            // Gives, for example, "Done / Command1 enabled"; with a blank status line the note
            // begins with a space, as in " / Command1 enabled".
            return statusText() + L" / Command1 " +
                   (::IsWindowEnabled(control(Form1Control::Command1)) ? L"enabled" : L"disabled");
        });
        // Built just before the click, so that lines painted earlier are not counted with this
        // run's.
        StatusPaints paints(control(Form1Control::stat1));
        ::SendMessageW(control(Form1Control::Command1), BM_CLICK, 0, 0);
        painted = paints.lines();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; hence the separate check for an empty list.
        EXPECT_EQ(answerer.boxes().size(), 1u);
        if (answerer.boxes().empty())
            return std::nullopt;
        return answerer.boxes().front();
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

    ScratchDir dir;
    Bytes before;
    fs::path file;
    std::vector<std::wstring> painted;
    // One entry for each of busyControls, in the same order, taken while the last box was up.
    std::vector<bool> busyEnabledWhileShown;
};

// With Missing the run looks for a file that is not there, while Wg.wwp still lies in the scratch
// folder and must stay unchanged.
enum class TeamFileState { Present, Missing, HeldByAnotherProcess };

struct RunCase {
    const char* name;
    TeamFileState state;
    const wchar_t* team;
    const wchar_t* worm;
    const wchar_t* title;
    const wchar_t* text;
    const wchar_t* whileShown; // status line and Command1 while the box is up
    // Empty when the run ends before the status line is touched, as with names that are too short.
    std::vector<std::wstring> painted;
    bool writesTheGrave;
    Bytes contents = {}; // the team file's bytes, if not the plain file of every other row
};

class GraveRunCases : public GraveRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GraveRunCases, ShowTheirBoxAndEndIdle) {
    const RunCase& run = GetParam();
    if (!run.contents.empty()) {
        // A row's own contents replace both the file on disk and the bytes that the last
        // comparison starts from.
        before = run.contents;
        dir.write("Wg.wwp", before);
    }
    if (run.state == TeamFileState::Missing)
        chooseFile(dir.path() / L"Missing.wwp");
    else
        chooseFile(file);
    std::optional<FileHolder> holder;
    if (run.state == TeamFileState::HeldByAnotherProcess) {
        holder.emplace(file, HoldMode::Read);
        // Goes on only once the other process reports "ok"; without its hold on the file the run
        // could not show the failure this row expects.
        ASSERT_EQ(holder->state(), "ok");
    }
    typeNames(run.team, run.worm);
    chooseGrave(0x7F);

    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, run.title);
    EXPECT_EQ(box->text, run.text);
    EXPECT_EQ(box->noted, run.whileShown);
    // A run disables its controls together and enables them together.
    ASSERT_EQ(busyEnabledWhileShown.size(), std::size(busyControls));
    // Compares the notes with as many copies of the first one, so all enabled passes and all
    // disabled passes, but a mixture fails. Which of the two it should be is settled for Command1
    // by the noted text above.
    EXPECT_EQ(busyEnabledWhileShown,
              std::vector<bool>(std::size(busyControls), busyEnabledWhileShown.front()));
    expectPlainBoxOverTheWindow(*box);
    EXPECT_EQ(painted, run.painted);
    expectIdle();

    // The other process lets go before the file is read back.
    holder.reset();
    // The graveAt offset is worked out for the plain file, so a row with its own contents may set
    // writesTheGrave only if its grave byte lies at 250 too.
    Bytes after = before;
    if (run.writesTheGrave)
        after[graveAt] = 0x7F;
    EXPECT_EQ(readAll(file), after);
}

// Team files as the games write them, whose team Bravo keeps its grave.
Bytes wgtWithCustomGrave() {
    // Bravo stands between two other teams, so the run has to judge Bravo's own grave, 0x80, which
    // the row expects to be refused as a custom one; the 0x03 of the team before it must not
    // count.
    const GameTeam teams[] = {{"Reds", {"Boggy A"}, 0x03},
                              {"Bravo", {"Alpha", "Spadge"}, 0x80},
                              {"Blues", {"Chuck"}, 0x81}};
    return wgtTeamFile(teams);
}

Bytes wwpWithGravestone() {
    // Bravo's 0x00 is to be refused as a default grave, although the team before it has 0x07.
    const GameTeam teams[] = {{"Reds", {"Boggy A"}, 0x07}, {"Bravo", {"Alpha", "Spadge"}, 0x00}};
    return wwpTeamFile(teams);
}

// The rows follow how far a run gets. Short names stop it before anything is painted, with
// Command1 still enabled; later failures show their box with Command1 disabled and the status line
// at the step that failed; success shows its box with Command1 enabled again. The file names in
// the texts are fixed: NoSuchFile runs on Missing.wwp and still expects "Loading Wg.wwp...".
const RunCase runCases[] = {
    {"Success",
     TeamFileState::Present,
     L"Bravo",
     L"Alpha",
     L"Modification Complete",
     L"Success! Grave for Bravo set to 7F - Flame 5 (Smallest).",
     L"Done / Command1 enabled",
     {L"Loading Wg.wwp...", L"Parsing Data...", L"Writing Grave...", L"Done", L""},
     true},
    {"TeamNameTooShort",
     TeamFileState::Present,
     L"Brav",
     L"Alpha",
     L"Name Length Error",
     L"The Team Name is too short. The name should be 5 or more letters, else the parser runs "
     L"the risk of finding the name somewhere else in the file. If you really need a name below "
     L"5 letters you can always change it back...",
     L" / Command1 enabled",
     {},
     false},
    {"FirstWormsNameTooShort",
     TeamFileState::Present,
     L"Bravo",
     L"Alph",
     L"Name Length Error",
     L"The First Worm's name is too short. The name should be 5 or more letters, else the "
     L"parser runs the risk of finding the name somewhere else in the file. If you really need "
     L"a name below 5 letters you can always change it back...",
     L" / Command1 enabled",
     {},
     false},
    {"TeamNotFound",
     TeamFileState::Present,
     L"Charlie",
     L"Alpha",
     L"Error",
     L"Could not find the team name 'Charlie' inside Wg.wgt.",
     L"Parsing Data... / Command1 disabled",
     {L"Loading Wg.wwp...", L"Parsing Data...", L""},
     false},
    {"WormNotFound",
     TeamFileState::Present,
     L"Bravo",
     L"Zulu Zulu",
     L"Error",
     L"Could not find the first player name 'Zulu Zulu' the proper distance after the team "
     L"name. Make sure that is your first worm's name.",
     L"Parsing Data... / Command1 disabled",
     {L"Loading Wg.wwp...", L"Parsing Data...", L""},
     false},
    {"NoSuchFile",
     TeamFileState::Missing,
     L"Bravo",
     L"Alpha",
     L"Error",
     L"Could not open Wg.wgt, it is probably in use by another program.",
     L"Loading Wg.wwp... / Command1 disabled",
     {L"Loading Wg.wwp...", L""},
     false},
    {"HeldByAnotherProcess",
     TeamFileState::HeldByAnotherProcess,
     L"Bravo",
     L"Alpha",
     L"Error",
     L"Could not open Wg.wgt, it is probably in use by another program.",
     L"Loading Wg.wwp... / Command1 disabled",
     {L"Loading Wg.wwp...", L""},
     false},
    {"CustomGraveRefused",
     TeamFileState::Present,
     L"Bravo",
     L"Alpha",
     L"Error",
     L"The team 'Bravo' has a custom grave picture, and a grave written over it would break the "
     L"team file. Nothing was changed. In the game, give this team one of the six default graves "
     L"first.",
     L"Parsing Data... / Command1 disabled",
     {L"Loading Wg.wwp...", L"Parsing Data...", L""},
     false,
     wgtWithCustomGrave()},
    {"DefaultGraveRefused",
     TeamFileState::Present,
     L"Bravo",
     L"Alpha",
     L"Error",
     L"The team 'Bravo' still has one of the six default graves, and a team changed from one of "
     L"them disappears from the game. Nothing was changed. In the game, set this team's grave to "
     L"something other than the six default graves first.",
     L"Parsing Data... / Command1 disabled",
     {L"Loading Wg.wwp...", L"Parsing Data...", L""},
     false,
     wwpWithGravestone()},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Form1, GraveRunCases, ::testing::ValuesIn(runCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GraveRun, SecondRunAfterAFailureSucceeds) {
    chooseFile(dir.path() / L"Missing.wwp");
    typeNames(L"Bravo", L"Alpha");
    chooseGrave(0x2A);
    ASSERT_TRUE(pressChangeMyGrave().has_value());

    // Only the path changes; the names and the grave 0x2A must have survived the failed run in
    // their controls.
    chooseFile(file);
    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, L"Modification Complete");
    Bytes after = before;
    after[graveAt] = 0x2A;
    EXPECT_EQ(readAll(file), after);
}

TEST_F(GraveRun, EditedPathIsTheOneTheRunUses) {
    // The form is first given a path that would fail, so success shows that the run took the text
    // typed over it in Text1.
    chooseFile(dir.path() / L"Missing.wwp");
    ::SetWindowTextW(control(Form1Control::Text1), file.wstring().c_str());
    typeNames(L"Bravo", L"Alpha");
    chooseGrave(0x01);
    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, L"Modification Complete");
    EXPECT_EQ(readAll(file)[graveAt], 0x01);
}

// Command1 has the focus when it is pressed and is among the controls disabled during a run, so
// the focus must be back on it afterwards. The result of the run itself is not checked here.
TEST_F(GraveRun, FocusStaysWithChangeMyGraveAfterTheRun) {
    chooseFile(file);
    typeNames(L"Bravo", L"Alpha");
    ::SetFocus(control(Form1Control::Command1));
    ASSERT_TRUE(pressChangeMyGrave().has_value());
    EXPECT_EQ(::GetFocus(), control(Form1Control::Command1));
}

TEST_F(GraveRun, RunsWhileTheChooserIsOpen) {
    chooseFile(file);
    typeNames(L"Bravo", L"Alpha");
    chooseGrave(0x7F);
    ::SendMessageW(control(Form1Control::Command2), BM_CLICK, 0, 0);
    // The click returns with the chooser open rather than waiting for it to close; pending
    // messages are handled before the test looks for its window.
    processPendingMessages();
    ASSERT_NE(win32::openDialogWindow(), nullptr);

    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, L"Modification Complete");
    EXPECT_EQ(readAll(file)[graveAt], 0x7F);
    EXPECT_NE(win32::openDialogWindow(), nullptr);
}

TEST_F(GraveRun, ReadOnlyTeamFileShowsTheWriteFailureAndStaysUnchanged) {
    // Lives to the end of the test, so the attribute is in force throughout the run. Reading still
    // works, which is why loading and parsing are painted before the write fails.
    const ReadOnlyAttribute readOnly(file);
    ASSERT_TRUE(readOnly.set());
    // Wine run as root would write to it all the same; the Windows suite runs this case as root
    // and again as an unprivileged user, whom the system refuses too.

    chooseFile(file);
    typeNames(L"Bravo", L"Alpha");
    chooseGrave(0x7F);
    const std::optional<AnsweredBox> box = pressChangeMyGrave();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, L"Error");
    EXPECT_EQ(box->text, L"An unknown error occured. Please try again.");
    EXPECT_EQ(box->noted, L"Writing Grave... / Command1 disabled");
    EXPECT_EQ(painted, (std::vector<std::wstring>{L"Loading Wg.wwp...", L"Parsing Data...",
                                                  L"Writing Grave...", L""}));
    expectIdle();
    // The failed write must leave the file whole, neither cut short nor partly written.
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace tombwright::testing
