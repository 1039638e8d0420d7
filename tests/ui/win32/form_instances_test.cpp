// SPDX-License-Identifier: GPL-3.0-or-later
// The program's life: one main window and one chooser at most, and the program running for as
// long as either is loaded.
#include "tests/ui/win32/form1_probe.h"
#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/form_instances.h"
#include "ui/win32/runtime/common_controls.h"
#include "ui/win32/runtime/message_loop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;
using ui::win32::Form1Control;

// Drives the program's real windows through their free functions and checks which of them exist,
// are shown and keep their contents as they open and close. The forms outlive a single call and
// are reached from anywhere in the process, so teardown unloads them after each test. The first
// tests pump pending messages by hand after each step. The later ones run the actual message loop,
// with closes posted beforehand and timers acting from inside it.
class ProgramLife : public ::testing::Test {
protected:
    void TearDown() override {
        ui::win32::unloadAllForms();
        processPendingMessages();
    }

    // Sends the command a click on the close box produces, which default handling turns into
    // WM_CLOSE. Pumping afterwards lets anything posted during the close finish before the caller
    // checks the result.
    static void closeByItsCloseBox(HWND window) {
        ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        processPendingMessages();
    }
};

TEST_F(ProgramLife, ClosingTheMainWindowLeavesTheChooserOpen) {
    ui::win32::mainWindow();
    ui::win32::showOpenDialog();
    HWND chooser = ui::win32::openDialogWindow();
    ASSERT_NE(chooser, nullptr);

    closeByItsCloseBox(ui::win32::mainWindow().window());
    EXPECT_EQ(ui::win32::openDialogWindow(), chooser);
    EXPECT_TRUE(::IsWindowVisible(chooser));
    EXPECT_TRUE(ui::win32::anyFormLoaded());
}

TEST_F(ProgramLife, OpenWhileTheMainWindowIsOpenFillsThatWindow) {
    ui::win32::Form1& form = ui::win32::mainWindow();
    HWND window = form.window();
    ::SetWindowTextW(form.control(Form1Control::Text2), L"Bravo");

    // The folder brings its own trailing backslash, so the two parts join to C:\Games\Team.wwp.
    // Text2 keeping "Bravo" shows that only the path was replaced.
    ui::win32::openFileInMainWindow(L"C:\\Games\\", L"Team.wwp");
    EXPECT_EQ(ui::win32::mainWindow().window(), window);
    EXPECT_EQ(textOf(form.control(Form1Control::Text1)), L"C:\\Games\\Team.wwp");
    EXPECT_EQ(textOf(form.control(Form1Control::Text2)), L"Bravo");
}

TEST_F(ProgramLife, OpenAfterTheMainWindowClosedShowsAFreshOneWithThePath) {
    ui::win32::Form1& first = ui::win32::mainWindow();
    ::SetWindowTextW(first.control(Form1Control::Text2), L"Bravo");
    ::SendMessageW(first.control(Form1Control::Combo1), CB_SETCURSEL, 5, 0);
    // The chooser keeps one form loaded while the main window is closed.
    ui::win32::showOpenDialog();
    closeByItsCloseBox(first.window());
    // The Form1 object is still read after its window has gone. Were it still loaded, the next
    // call would merely refill the old window.
    ASSERT_FALSE(first.isLoaded());

    ui::win32::openFileInMainWindow(L"C:\\Games\\", L"Team.wwp");
    processPendingMessages();
    ui::win32::Form1& fresh = ui::win32::mainWindow();
    ASSERT_TRUE(fresh.isLoaded());
    EXPECT_TRUE(::IsWindowVisible(fresh.window()));
    EXPECT_EQ(textOf(fresh.control(Form1Control::Text1)), L"C:\\Games\\Team.wwp");
    EXPECT_TRUE(::IsWindowEnabled(fresh.control(Form1Control::Command1)));
    EXPECT_EQ(textOf(fresh.control(Form1Control::Text2)), L"");
    EXPECT_EQ(::SendMessageW(fresh.control(Form1Control::Combo1), CB_GETCURSEL, 0, 0), 0);
}

TEST_F(ProgramLife, ChoosersOpenAfterTheMainWindowClosedShowsAFreshOne) {
    ui::win32::mainWindow();
    ui::win32::showOpenDialog();
    HWND chooser = ui::win32::openDialogWindow();
    ASSERT_NE(chooser, nullptr);
    closeByItsCloseBox(ui::win32::mainWindow().window());
    HWND open = ::FindWindowExW(chooser, nullptr, L"Button", L"Open");
    ASSERT_NE(open, nullptr);

    ::SendMessageW(open, BM_CLICK, 0, 0);
    processPendingMessages();
    EXPECT_EQ(ui::win32::openDialogWindow(), nullptr);
    // Asked before mainWindow() is called, so the answer cannot owe anything to that call.
    ASSERT_TRUE(ui::win32::anyFormLoaded());
    ui::win32::Form1& fresh = ui::win32::mainWindow();
    EXPECT_TRUE(::IsWindowVisible(fresh.window()));
    // No file is selected in the folder the chooser starts in, so the path is that folder's.
    const std::wstring path = textOf(fresh.control(Form1Control::Text1));
    // Appending an empty name adds a trailing separator, so C:\Games becomes C:\Games\. Without it
    // the paths would compare unequal.
    EXPECT_EQ(fs::path(path), fs::current_path() / L"") << fs::path(path).string();
    // Path comparison on Windows accepts either slash, so the text itself is checked for a
    // backslash.
    EXPECT_TRUE(path.ends_with(L"\\"));
    EXPECT_TRUE(::IsWindowEnabled(fresh.control(Form1Control::Command1)));
}

// Shown windows of this class that this thread owns.
int shownWindowsOfClass(const std::wstring& className) {
    int shown = 0;
    // A null parent searches top-level windows, and each search resumes after the last one found
    // until none is left.
    for (HWND window = ::FindWindowExW(nullptr, nullptr, className.c_str(), nullptr);
         window != nullptr; window = ::FindWindowExW(nullptr, window, className.c_str(), nullptr))
        if (::IsWindowVisible(window) &&
            ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            ++shown;
    return shown;
}

TEST_F(ProgramLife, ChooserIsShownOnceHoweverOftenItIsAskedFor) {
    ui::win32::mainWindow();
    ui::win32::showOpenDialog();
    HWND chooser = ui::win32::openDialogWindow();
    ASSERT_NE(chooser, nullptr);
    ui::win32::showOpenDialog();
    EXPECT_EQ(ui::win32::openDialogWindow(), chooser);
    // GetClassNameW returns the length without the terminator, so the resize trims the
    // 64-character buffer to the name alone.
    std::wstring className(64, L'\0');
    className.resize(static_cast<std::size_t>(
        ::GetClassNameW(chooser, className.data(), static_cast<int>(className.size()))));
    // An unchanged handle alone would not reveal a second chooser, so the shown windows are
    // counted too.
    EXPECT_EQ(shownWindowsOfClass(className), 1);
}

// The message loop, run for real; a timer stops it should it fail to end by itself.
class MessageLoop : public ProgramLife {
protected:
    // Runs the loop; says whether it ended by itself, before the guard fired.
    static bool runUntilNoFormIsLoaded() {
        guardFired = false;
        // With no window given, the system picks the timer's id, which KillTimer needs later.
        // After 5000 ms the callback unloads the forms, making the loop's condition false.
        const UINT_PTR guard = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
            guardFired = true;
            ui::win32::unloadAllForms();
        });
        ui::win32::runMessageLoop(&ui::win32::anyFormLoaded);
        ::KillTimer(nullptr, guard);
        return !guardFired;
    }

    // Static because a lambda passed as a timer callback cannot capture; each run resets it.
    static inline bool guardFired = false;
};

TEST_F(MessageLoop, EndsWhenTheMainWindowClosesWithoutTheChooser) {
    ::PostMessageW(ui::win32::mainWindow().window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(runUntilNoFormIsLoaded());
}

TEST_F(MessageLoop, GoesOnWhileTheChooserOutlivesTheMainWindow) {
    ui::win32::mainWindow();
    ui::win32::showOpenDialog();
    ::PostMessageW(ui::win32::mainWindow().window(), WM_CLOSE, 0, 0);
    // Once the main window is gone, a later timer finds the loop still running and closes the
    // chooser, which ends it.
    static bool chooserWasStillOpen = false;
    // The initialiser runs once per process, so a repeated test needs this reset.
    chooserWasStillOpen = false;
    // Fires well within the 5000 ms guard. Windows timers repeat, so the callback kills its own
    // first.
    const UINT_PTR later = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        chooserWasStillOpen = ui::win32::openDialogWindow() != nullptr;
        ::PostMessageW(ui::win32::openDialogWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(runUntilNoFormIsLoaded());
    ::KillTimer(nullptr, later);
    EXPECT_TRUE(chooserWasStillOpen);
}

TEST_F(MessageLoop, MessageBoxesStillWaitAfterTheLoopEnded) {
    ::PostMessageW(ui::win32::mainWindow().window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(runUntilNoFormIsLoaded());
    // A WM_QUIT left in the queue would have every later box return at once.
    MSG quit{};
    EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

} // namespace
} // namespace tombwright::testing
