// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/shared/support/fixed_drive_source.h"
#include "tests/windows/win32/chooser/chooser_fixtures.h"
#include "tests/windows/win32/support/message_pump.h"
#include "windows/win32/chooser/open_dialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <oleacc.h>
#include <string>

using namespace tombwright::win32;
using namespace tombwright::win32::testing;
namespace design = tombwright::win32::openDialogDesign;

namespace {

// What a screen reader asks of the control: the name of its client object, as oleacc gives it.
std::wstring accessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&accessible));
    if (FAILED(found)) {
        return L"(no accessible object)";
    }
    VARIANT self{};
    self.vt = VT_I4;
    // Asks for the name of the control itself; positive child ids would ask for single entries of
    // a list.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT answer = accessible->get_accName(self, &name);
    accessible->Release();
    // S_OK is compared exactly because get_accName can answer S_FALSE with a null name, which
    // SUCCEEDED would let through.
    if (answer != S_OK || !name) {
        return L"(no name)";
    }
    // The caller owns the BSTR, so its text is copied, by its stored length, before it is freed.
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

// One list control and its expected name. The id picks the control in the chooser, while
// windowClass is used just for the probe in systemDescribes, so the two must describe the same
// kind of control.
struct NameCase {
    const char* name;
    design::ControlId id;
    const wchar_t* windowClass;
    const wchar_t* expected;
};

class OpenDialogAccessibleNames : public ::testing::TestWithParam<NameCase> {};

// Whether oleacc has an accessible object for a bare control of this class; Wine 8 has none for
// list boxes and combo boxes.
bool systemDescribes(const wchar_t* windowClass) {
    // The probe is a plain popup that is never shown and belongs to no dialog, so the answer
    // depends on the system and not on the chooser.
    const HWND bare = CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    IAccessible* standard = nullptr;
    const bool described = SUCCEEDED(CreateStdAccessibleObject(
        bare, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard)));
    if (standard) {
        standard->Release();
    }
    DestroyWindow(bare);
    return described;
}

TEST_P(OpenDialogAccessibleNames, ListIsNamedForScreenReaders) {
    // Asked before anything is built: without a standard object the name check would fail for a
    // reason that has nothing to do with the chooser.
    if (!systemDescribes(GetParam().windowClass)) {
        GTEST_SKIP() << "oleacc gives no accessible object for this kind of control here";
    }
    const TeamTree tree;
    // Declared after the tree, so it is destroyed first and the directory scope ends while the
    // tree object still exists.
    const CurrentDirectoryScope inTree(tree.root());
    // The name check needs neither drives nor a chosen file, so the drive list is empty and the
    // callback does nothing.
    openDialog chooser([](std::wstring_view, std::wstring_view) {},
                       std::make_unique<tombwright::windows::testing::FixedDriveSource>(
                           std::vector<tombwright::windows::DriveEntry>{}));
    chooser.show();
    tombwright::testing::processPendingMessages();
    EXPECT_EQ(accessibleName(chooser.control(GetParam().id)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, OpenDialogAccessibleNames,
    ::testing::Values(NameCase{"File1", design::File1, L"LISTBOX", L"Team files"},
                      NameCase{"Dir1", design::Dir1, L"LISTBOX", L"Directories"},
                      NameCase{"Drive1", design::Drive1, L"COMBOBOX", L"Drives"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
