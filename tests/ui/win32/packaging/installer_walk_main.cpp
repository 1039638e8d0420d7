// SPDX-License-Identifier: GPL-3.0-or-later
// Installs Tombwright as a player does: starts the installer without /S and presses each page's
// forward button up to the finish page, which must offer "&Run Tombwright", ticked. With `run`
// it presses Finish so, and the installed program's main window must show (it is closed again);
// with `unticked` it unticks the box first, and no Tombwright may start. Exits 0 only if all of
// that happened; otherwise it names the page and what was missing.
// Usage: tombwright_installer_walk INSTALLER INSTALL_FOLDER run|unticked
#include "engine/win32/unique_handle.h"
#include "tests/ui/win32/driver/outside_controls.h"
#include "tests/ui/win32/driver/outside_process.h"
#include "tests/ui/win32/driver/polling.h"
#include "tests/ui/win32/packaging/processes_named.h"

#include <cstdio>
#include <cwchar>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono_literals;
using namespace tombwright::testing;
using tombwright::win32::UniqueHandle;
namespace fs = std::filesystem;

// The installer's texts are NSIS's own, in English, for a product named Tombwright.
constexpr std::wstring_view installerCaption = L"Tombwright Setup";
constexpr std::wstring_view runBoxText = L"&Run Tombwright";
// The installed program's main window.
constexpr std::wstring_view programCaption = L"Tombwright - WWP";
constexpr std::wstring_view programFile = L"tombwright.exe";

struct Page {
    std::wstring_view name;    // in the messages
    std::wstring_view title;   // the text that shows the page is up
    std::wstring_view forward; // its forward button's
    bool offersFolder = false; // shows the install folder in a field
};

// In their order. After the last, the installer installs and goes on to the finish page itself.
constexpr Page pagesBeforeInstalling[] = {
    {L"welcome page", L"Welcome to Tombwright Setup", L"&Next >"},
    {L"licence page", L"License Agreement", L"I &Agree"},
    {L"install location page", L"Choose Install Location", L"&Next >", true},
    {L"Start menu page", L"Choose Start Menu Folder", L"&Install"},
};
constexpr Page finishPage{L"finish page", L"Completing Tombwright Setup", L"&Finish"};

struct Failed {
    std::wstring message;
};

std::wstring inQuotes(std::wstring_view text) {
    return L"\"" + std::wstring(text) + L"\"";
}

HWND shownControl(HWND window, const wchar_t* windowClass, std::wstring_view text) {
    for (HWND control : controlsOfClass(window, windowClass))
        if (::IsWindowVisible(control) && textOf(control) == text)
            return control;
    return nullptr;
}

// What the installer shows, for the messages: the texts of its visible labels, buttons and fields.
std::wstring shownTexts(HWND installer) {
    std::wstring texts;
    for (const wchar_t* windowClass : {L"Static", L"Button", L"Edit"})
        for (HWND control : controlsOfClass(installer, windowClass))
            if (::IsWindowVisible(control) && !textOf(control).empty())
                texts += L"\n  " + inQuotes(textOf(control));
    return texts.empty() ? L" nothing" : texts;
}

void waitForPage(HWND installer, const Page& page, std::chrono::seconds timeout) {
    if (!pollUntil(timeout,
                   [&] { return shownControl(installer, L"Static", page.title) != nullptr; }))
        throw Failed{L"the installer's " + std::wstring(page.name) + L" did not show: no " +
                     inQuotes(page.title) + L" within " + std::to_wstring(timeout.count()) +
                     L" s; the installer shows" + shownTexts(installer)};
}

HWND forwardButton(HWND installer, const Page& page) {
    const HWND button = ::GetDlgItem(installer, IDOK);
    if (button == nullptr || !::IsWindowVisible(button))
        throw Failed{L"the " + std::wstring(page.name) + L" has no forward button"};
    if (textOf(button) != page.forward)
        throw Failed{L"the " + std::wstring(page.name) + L"'s forward button reads " +
                     inQuotes(textOf(button)) + L", not " + inQuotes(page.forward)};
    if (!waitUntilEnabled(button, 10s))
        throw Failed{L"the " + std::wstring(page.name) + L"'s " + inQuotes(page.forward) +
                     L" button stays disabled"};
    return button;
}

bool samePath(const fs::path& left, const fs::path& right) {
    return ::_wcsicmp(left.c_str(), right.c_str()) == 0;
}

fs::path imageOf(HANDLE process) {
    std::wstring image(32768, L'\0');
    auto size = static_cast<DWORD>(image.size());
    if (!::QueryFullProcessImageNameW(process, 0, image.data(), &size))
        return {};
    image.resize(size);
    return image;
}

// A started Tombwright would hold this program's output, and whoever reads it, for as long as
// it runs; whatever is left running ends with this program.
struct EndsTombwrightOnExit {
    EndsTombwrightOnExit() = default;
    EndsTombwrightOnExit(const EndsTombwrightOnExit&) = delete;
    EndsTombwrightOnExit& operator=(const EndsTombwrightOnExit&) = delete;
    ~EndsTombwrightOnExit() {
        try {
            for (DWORD id : processesNamed(programFile)) {
                const UniqueHandle process(
                    ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
                if (process) {
                    ::TerminateProcess(process.get(), 1);
                    ::WaitForSingleObject(process.get(), 5000);
                }
            }
        } catch (const std::exception&) {
        }
    }
};

struct ShownProgram {
    HWND window = nullptr;
    UniqueHandle process;
};

// The main window of a Tombwright that runs from `program`, once one shows. Windows of the
// same caption from elsewhere are named in the failure.
ShownProgram waitForInstalledProgram(const fs::path& program, std::chrono::seconds timeout) {
    ShownProgram shown;
    std::wstring elsewhere;
    const bool came = pollUntil(timeout, [&] {
        for (HWND window : shownWindows(programCaption)) {
            DWORD id = 0;
            ::GetWindowThreadProcessId(window, &id);
            UniqueHandle process(
                ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id));
            const fs::path image = process ? imageOf(process.get()) : fs::path();
            if (samePath(image, program)) {
                shown = {window, std::move(process)};
                return true;
            }
            if (elsewhere.empty())
                elsewhere = L"; one showed from " + inQuotes(image.wstring());
        }
        return false;
    });
    if (!came)
        throw Failed{L"the finish page's Finish with " + inQuotes(runBoxText) +
                     L" ticked showed no window " + inQuotes(programCaption) + L" of " +
                     program.wstring() + L" within " + std::to_wstring(timeout.count()) + L" s" +
                     elsewhere};
    return shown;
}

void closeInstalledProgram(ShownProgram& shown) {
    ::PostMessageW(shown.window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(shown.process.get(), 10000) != WAIT_OBJECT_0)
        throw Failed{L"the installed Tombwright did not end when its window was closed"};
}

void walk(const fs::path& installerFile, const fs::path& folder, bool run) {
    const EndsTombwrightOnExit leftovers;
    StartedProgram installer(installerFile, installerFile.parent_path());
    const HWND window = waitForShownWindow(installer.processId(), installerCaption, 30s);
    if (window == nullptr)
        throw Failed{L"the installer showed no window " + inQuotes(installerCaption)};

    for (const Page& page : pagesBeforeInstalling) {
        waitForPage(window, page, 30s);
        if (page.offersFolder && shownControl(window, L"Edit", folder.wstring()) == nullptr)
            throw Failed{L"the " + std::wstring(page.name) + L" does not offer " +
                         inQuotes(folder.wstring()) + L"; it shows" + shownTexts(window)};
        const HWND forward = forwardButton(window, page);
        std::wprintf(L"%ls: %ls\n", std::wstring(page.name).c_str(),
                     std::wstring(page.forward).c_str());
        click(forward);
    }

    waitForPage(window, finishPage, 60s);
    const HWND box = shownControl(window, L"Button", runBoxText);
    if (box == nullptr)
        throw Failed{L"the finish page has no check box " + inQuotes(runBoxText) + L"; it shows" +
                     shownTexts(window)};
    const auto kind = ::GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK;
    if (kind != BS_AUTOCHECKBOX && kind != BS_CHECKBOX)
        throw Failed{L"the finish page's " + inQuotes(runBoxText) + L" is not a check box"};
    if (!isChecked(box))
        throw Failed{L"the finish page's " + inQuotes(runBoxText) + L" is not ticked"};
    // Else a Tombwright seen after Finish would say nothing of it.
    if (!processesNamed(programFile).empty())
        throw Failed{L"Tombwright runs before the finish page's Finish was pressed"};
    if (!run) {
        click(box);
        if (!pollUntil(5s, [&] { return !isChecked(box); }))
            throw Failed{L"the finish page's " + inQuotes(runBoxText) +
                         L" stays ticked when clicked"};
    }
    const HWND finish = forwardButton(window, finishPage);
    std::wprintf(L"finish page: %ls %ls, %ls\n", std::wstring(runBoxText).c_str(),
                 run ? L"ticked" : L"unticked", std::wstring(finishPage.forward).c_str());
    click(finish);

    if (run) {
        ShownProgram shown = waitForInstalledProgram(folder / programFile, 60s);
        std::wprintf(L"%ls showed its window\n", (folder / programFile).c_str());
        closeInstalledProgram(shown);
    }
    // Finish starts the program before the installer ends, so by then it would be running.
    if (!installer.waitForExit(30s))
        throw Failed{L"the installer did not end after Finish"};
    if (!run && !processesNamed(programFile).empty())
        throw Failed{L"the finish page's Finish with " + inQuotes(runBoxText) +
                     L" unticked started Tombwright all the same"};
    std::wprintf(run ? L"the installed Tombwright ended when closed, and the installer after it\n"
                     : L"the installer ended, and no Tombwright runs\n");
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const std::wstring_view choice = argc == 4 ? argv[3] : L"";
    if (choice != L"run" && choice != L"unticked") {
        std::fputs("usage: tombwright_installer_walk INSTALLER INSTALL_FOLDER run|unticked\n",
                   stderr);
        return 2;
    }
    try {
        walk(argv[1], argv[2], choice == L"run");
        return 0;
    } catch (const Failed& failure) {
        std::fwprintf(stderr, L"installer_walk: %ls\n", failure.message.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "installer_walk: %s\n", error.what());
    }
    return 1;
}
