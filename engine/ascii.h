// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tombwright {

// Letter case as file systems fold it in names: only A to Z and a to z, in any unit type (UTF-8
// bytes, UTF-16 units); every other unit, including those of non-ASCII letters, stays itself.
template <typename Unit> constexpr Unit asciiLower(Unit unit) noexcept {
    return unit >= Unit('A') && unit <= Unit('Z') ? static_cast<Unit>(unit - Unit('A') + Unit('a'))
                                                  : unit;
}

template <typename Unit> constexpr Unit asciiUpper(Unit unit) noexcept {
    return unit >= Unit('a') && unit <= Unit('z') ? static_cast<Unit>(unit - Unit('a') + Unit('A'))
                                                  : unit;
}

template <typename Unit> constexpr bool equalWithoutAsciiCase(Unit a, Unit b) noexcept {
    return asciiLower(a) == asciiLower(b);
}

} // namespace tombwright
