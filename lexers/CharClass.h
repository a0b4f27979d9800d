// ASCII-only byte classes shared by the lexers; bytes 0x80 to 0xFF belong to none of them.
#pragma once

namespace tintwell::chars {

constexpr bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool isWordStart(unsigned char c) { return isLetter(c) || c == '_'; }
constexpr bool isWordChar(unsigned char c) { return isWordStart(c) || isDigit(c); }
constexpr bool isWhite(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
constexpr bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }
constexpr unsigned char toUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
constexpr unsigned char toLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace tintwell::chars
