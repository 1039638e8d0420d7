// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/row_name.h"
#include "tests/ui/shared/support/fixed_drive_source.h"
#include "tests/ui/win32/chooser/chooser_fixtures.h"
#include "tests/ui/win32/support/message_pump.h"
#include "ui/win32/chooser/open_dialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <oleacc.h>
#include <string>

using namespace tombwright::ui::win32;
using namespace tombwright::testing;
namespace design = tombwright::ui::win32::openDialogDesign;

namespace {

// Rows print as their names.
using tombwright::testing::PrintTo;

// What a screen reader asks of the control: the name of its client object, as oleacc gives it.
std::wstring accessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    // The helper returns text, so it cannot use ASSERT, which needs a void function. A failure
    // becomes a marker that equals no expected name and shows up in the test's message.
    if (FAILED(found)) {
        return L"(no accessible object)";
    }
    VARIANT self{};
    // CHILDID_SELF asks for the name of the list itself; a positive child id would ask for one of
    // its entries.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT answer = accessible->get_accName(self, &name);
    // Released before the answer is looked at, so both returns below leave no reference behind.
    // The name is a separate allocation and outlives the object.
    accessible->Release();
    // An object without a name may answer S_FALSE and leave the string null, so both are tested.
    if (answer != S_OK || !name) {
        return L"(no name)";
    }
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

struct NameCase {
    const char* name;
    design::ControlId id;
    const wchar_t* expected;
};

class OpenDialogAccessibleNames : public ::testing::TestWithParam<NameCase> {
protected:
    // A screen reader's side of oleacc runs over COM.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_P(OpenDialogAccessibleNames, ListIsNamedForScreenReaders) {
    const TeamTree tree;
    // Locals go in reverse order: the chooser first, then inTree, and the folder last.
    const CurrentDirectory inTree(tree.root());
    // No file is opened here, so the callback does nothing, and the names must be right even with
    // an empty drive list.
    openDialog chooser(
        [](std::wstring_view, std::wstring_view) {},
        std::make_unique<FixedDriveSource>(std::vector<tombwright::ui::shared::DriveEntry>{}));
    chooser.show();
    tombwright::testing::processPendingMessages();
    EXPECT_EQ(accessibleName(chooser.control(GetParam().id)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, OpenDialogAccessibleNames,
                         ::testing::Values(NameCase{"File1", design::File1, L"Team files"},
                                           NameCase{"Dir1", design::Dir1, L"Directories"},
                                           NameCase{"Drive1", design::Drive1, L"Drives"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
