// Text as the core holds it: UTF-8. The readings of what programs and files give us.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Appends the UTF-8 form of a code point (which must be at most 0x10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// The byte offset of the first byte that does not belong to a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above 0x10FFFF are not well-formed), or none
// when the whole text is valid UTF-8.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// Every byte as its Windows-1252 character; the five bytes that code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same value, as
// Windows' own conversion reads them.
std::string cp1252ToUtf8(std::string_view text);

// One step of decoding UTF-8: the code point that starts at `text[0]` and its length in
// bytes. A byte that does not start a well-formed sequence reads as U+FFFD of length 1.
struct DecodedChar {
    char32_t codePoint;
    std::size_t length;
};
DecodedChar decodeUtf8(std::string_view text);

} // namespace tintwell
