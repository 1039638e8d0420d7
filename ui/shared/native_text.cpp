// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/native_text.h"

#include "engine/ascii.h"

#include <algorithm>

namespace tombwright::ui::shared {

namespace {

using Unit = std::filesystem::path::value_type;

// Compares as unsigned units, so UTF-8 bytes above 0x7F sort after ASCII, as their code points do.
unsigned long unfolded(Unit unit) {
    // The byte 0xC3, which is -61 where char is signed, becomes 195 here.
    return static_cast<unsigned long>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

unsigned long folded(Unit unit) {
    return unfolded(asciiLower(unit));
}

} // namespace

// Compares the folded names first and the raw units only on a tie, so "a" and "A" tie and then "A"
// comes first. Different names thus never count as equivalent, and sorting gives one fixed order.
bool lessWithoutCase(NativeTextView a, NativeTextView b) {
    const auto byFolded = [](Unit x, Unit y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byFolded)) {
        return true;
    }
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byFolded)) {
        return false;
    }
    const auto byUnit = [](Unit x, Unit y) { return unfolded(x) < unfolded(y); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byUnit);
}

bool equalWithoutCase(NativeTextView a, NativeTextView b) {
    // Passing both end iterators makes std::equal compare the lengths as well, so a name does not
    // equal a longer one that starts with it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Unit x, Unit y) { return folded(x) == folded(y); });
}

} // namespace tombwright::ui::shared
