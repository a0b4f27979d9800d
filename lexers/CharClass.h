// ASCII-only byte classes shared by the lexers; bytes 0x80 to 0xFF belong to none of them.
#pragma once

#include <array>
#include <string_view>

namespace tintwell::chars {

constexpr bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isWordStart(unsigned char c) {
    return isLetter(c) || c == '_';
}
// Looked up rather than computed: it runs for every byte of every word.
inline constexpr std::array<bool, 256> wordCharTable = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        table[b] = isWordStart(b) || isDigit(b);
    }
    return table;
}();
constexpr bool isWordChar(unsigned char c) {
    return wordCharTable[c];
}
constexpr bool isWhite(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}
constexpr bool isLineEnd(unsigned char c) {
    return c == '\r' || c == '\n';
}
// A set of byte values, built from a predicate at compile time.
using ByteSet = std::array<bool, 256>;

template <class Predicate> constexpr ByteSet byteSet(Predicate member) {
    ByteSet set{};
    for (int c = 0; c < 256; ++c)
        set[static_cast<std::size_t>(c)] = member(static_cast<unsigned char>(c));
    return set;
}

inline constexpr ByteSet wordChars = byteSet([](unsigned char c) { return isWordChar(c); });
inline constexpr ByteSet notLineEnd = byteSet([](unsigned char c) { return !isLineEnd(c); });

// Every byte but the ones listed.
template <unsigned char... Excluded>
inline constexpr ByteSet noneOf = byteSet([](unsigned char c) { return ((c != Excluded) && ...); });

// A number's set with the hexadecimal letters A to F, in either case, added.
constexpr ByteSet withHexLetters(const ByteSet& digits) {
    ByteSet set = digits;
    for (std::size_t c = 'A'; c <= 'F'; ++c)
        set[c] = set[c + ('a' - 'A')] = true;
    return set;
}

} // namespace tintwell::chars
