// Number formatting shared by the writers.
#pragma once

#include "core/Unicode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tintwell {

// The value in the radix (signed in radix 10, its 32 bits unsigned otherwise), lowercase
// digits above 9, no prefix, filled with leading zeros to at least minWidth characters.
std::string NumberToText(std::int32_t value, unsigned minWidth, unsigned radix);

// Calls f with each character of a UTF-8 text in order; a byte that is not UTF-8 arrives as
// U+FFFD. For short texts from the user (names, titles) that go into markup.
template <class F> void forEachCharacter(std::string_view text, F f) {
    for (std::size_t i = 0; i < text.size();) {
        const DecodedChar d = decodeUtf8(text.substr(i));
        i += d.length;
        f(d.codePoint);
    }
}

} // namespace tintwell
