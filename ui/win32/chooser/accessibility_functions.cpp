// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/chooser/accessibility_functions.h"

#include "ui/win32/runtime/system_library.h"

namespace tombwright::ui::win32 {

// Resolves three functions by name from two DLLs into one shared table. The statics are
// initialised once, on the first call, the libraries before the table that is filled from them.
const AccessibilityFunctions& accessibilityFunctions() {
    static const SystemLibrary oleacc(L"oleacc.dll");
    static const SystemLibrary oleaut32(L"oleaut32.dll");
    static const AccessibilityFunctions functions{
        oleacc.function<decltype(&::CreateStdAccessibleObject)>("CreateStdAccessibleObject"),
        oleacc.function<decltype(&::LresultFromObject)>("LresultFromObject"),
        oleaut32.function<decltype(&::SysAllocString)>("SysAllocString"),
    };
    return functions;
}

} // namespace tombwright::ui::win32
