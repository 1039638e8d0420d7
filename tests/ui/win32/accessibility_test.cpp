// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader calls each field: the label created directly before it.
#include "tests/support/row_name.h"
#include "tests/ui/win32/form1_probe.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>

namespace tombwright::testing {
namespace {

using testing::PrintTo;

using ui::win32::Form1Control;

struct FieldName {
    const char* name;
    Form1Control field;
    Form1Control label;
    const wchar_t* spoken;
};

class Form1AccessibleNames : public Form1Test, public ::testing::WithParamInterface<FieldName> {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    }
    void TearDown() override {
        ::CoUninitialize();
        Form1Test::TearDown();
    }
};

// The name comes from the label that lies directly before the field among the form's children.
TEST_P(Form1AccessibleNames, FieldFollowsItsLabel) {
    EXPECT_EQ(::GetWindow(control(GetParam().field), GW_HWNDPREV), control(GetParam().label));
}

class Form1SpokenNames : public Form1AccessibleNames {};

TEST_P(Form1SpokenNames, AreTheirLabels) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        ::AccessibleObjectFromWindow(control(GetParam().field), OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&accessible));
    ASSERT_EQ(found, S_OK) << std::hex << found;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    accessible->Release();
    ASSERT_EQ(result, S_OK);
    const std::wstring spoken(name, ::SysStringLen(name));
    ::SysFreeString(name);
    EXPECT_EQ(spoken, GetParam().spoken);
}

const FieldName textBoxes[] = {
    {"Text1", Form1Control::Text1, Form1Control::Label1, L"Team File:"},
    {"Text2", Form1Control::Text2, Form1Control::Label3, L"Team Name (Case Matters):"},
    {"Text3", Form1Control::Text3, Form1Control::Label4, L"First Worm's Name:"},
};

// Windows names a combo box after its label too; Wine names it after its current text, so the
// grave list is checked by its place after the label only.
const FieldName graveList[] = {
    {"Combo1", Form1Control::Combo1, Form1Control::Label2, L"Grave:"},
};

const auto rowName = [](const auto& row) { return std::string(row.param.name); };

INSTANTIATE_TEST_SUITE_P(TextBoxes, Form1AccessibleNames, ::testing::ValuesIn(textBoxes), rowName);
INSTANTIATE_TEST_SUITE_P(GraveList, Form1AccessibleNames, ::testing::ValuesIn(graveList), rowName);
INSTANTIATE_TEST_SUITE_P(TextBoxes, Form1SpokenNames, ::testing::ValuesIn(textBoxes), rowName);

} // namespace
} // namespace tombwright::testing
