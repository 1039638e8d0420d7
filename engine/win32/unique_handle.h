// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <windows.h>

namespace tombwright::win32 {

struct HandleTraits {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, never with a null handle.
    static bool isValid(Handle handle) noexcept {
        return handle != INVALID_HANDLE_VALUE && handle != nullptr;
    }
    static void close(Handle handle) noexcept { ::CloseHandle(handle); }
};

// Owns one kernel handle and closes it on every path.
using UniqueHandle = UniqueResource<HandleTraits>;

} // namespace tombwright::win32
