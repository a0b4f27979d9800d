/*
 * Divides digits off the low end of a number into a local buffer, then appends them in reverse.
 */
#include "Utilities.h"

#include <algorithm>

namespace tintwell {

std::string NumberToText(std::int32_t value, unsigned minWidth, unsigned radix) {
    if (radix < 2 || radix > 36) radix = 10;
    const bool negative = radix == 10 && value < 0;
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    // Negated as unsigned, since the lowest value, -2147483648, has no positive signed
    // counterpart.
    if (negative) magnitude = 0u - magnitude;

    // Radix 2 gives the longest run, 32 digits.
    char digits[33];
    int n = 0;
    // The body runs once even for zero, which gives "0".
    do {
        const std::uint32_t d = magnitude % radix;
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
        magnitude /= radix;
    } while (magnitude != 0);

    std::string text;
    text.reserve(std::max<std::size_t>(minWidth, static_cast<std::size_t>(n) + 1));
    if (negative) text.push_back('-');
    while (n > 0)
        text.push_back(digits[--n]);
    if (text.size() < minWidth) text.insert(0, minWidth - text.size(), '0');
    return text;
}

} // namespace tintwell
