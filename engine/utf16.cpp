// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/utf16.h"

#include <iterator>
#include <utf8.h>

namespace tombwright {

namespace {

constexpr char16_t replacement = 0xFFFD;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    // The library refuses unpaired surrogates; each stands for one replacement character.
    std::u16string paired(text);
    for (std::size_t i = 0; i < paired.size(); ++i) {
        if (isHighSurrogate(paired[i]) && i + 1 < paired.size() && isLowSurrogate(paired[i + 1]))
            ++i;
        else if (isHighSurrogate(paired[i]) || isLowSurrogate(paired[i]))
            paired[i] = replacement;
    }
    std::string out;
    out.reserve(paired.size());
    utf8::utf16to8(paired.begin(), paired.end(), std::back_inserter(out));
    return out;
}

std::u16string fromUtf8(std::string_view text) {
    // Every byte that starts no valid sequence becomes one replacement character, so a broken
    // name keeps its length in characters and nothing after it is swallowed.
    std::string valid;
    valid.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        const auto bad = utf8::find_invalid(at, text.end());
        valid.append(at, bad);
        if (bad == text.end())
            break;
        utf8::append(replacement, std::back_inserter(valid));
        at = bad + 1;
    }
    std::u16string out;
    out.reserve(valid.size());
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

bool convertsBothWays(std::u16string_view text) {
    return fromUtf8(toUtf8(text)) == text;
}

} // namespace tombwright
