// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace tombwright::ui::win32 {

// One of the system's own DLLs, loaded from the system folder only, for as long as this lives.
class SystemLibrary {
public:
    explicit SystemLibrary(const wchar_t* name)
        : module_(::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~SystemLibrary() {
        if (module_ != nullptr)
            ::FreeLibrary(module_);
    }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The exported function `name` as a `Function`; null when the DLL or the function is missing.
    template <typename Function> Function function(const char* name) const {
        if (module_ == nullptr)
            return nullptr;
        // Through the plain function type, which GCC lets any function pointer become.
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(::GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

} // namespace tombwright::ui::win32
