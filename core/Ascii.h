// ASCII case folding, the only kind the programs do: A to Z and a to z, every other byte as it
// is, whatever the locale, so that a byte of a UTF-8 or Windows-1252 letter never matches
// another. Option values, file extensions, format names and Delphi's keywords all fold here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintwell {

constexpr bool isUpperAscii(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr char lowerAscii(char c) {
    return isUpperAscii(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = lowerAscii(c);
    return lower;
}

// Each of the eight bytes as lowerAscii makes it, at once and without a branch: the keyword
// sets fold every word of a Delphi text this way.
constexpr std::uint64_t lowerAscii8(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const std::uint64_t low7 = bytes & ~highs;
    const std::uint64_t aboveZ = low7 + ones * (0x7F - 'Z'); // high bit: above "Z"
    const std::uint64_t fromA = low7 + ones * (0x80 - 'A');  // high bit: "A" or above
    const std::uint64_t upper = fromA & ~aboveZ & ~bytes & highs;
    return bytes | upper >> 2; // 0x80 >> 2 is the case bit
}

} // namespace tintwell
