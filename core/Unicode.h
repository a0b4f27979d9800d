// Text as the core holds it: UTF-8. The readings of what programs and files give us.
#pragma once

#include <array>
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

// The bytes that a well-formed UTF-8 sequence starting with `lead` has, and the range its
// second byte must lie in (narrower than a continuation byte's where a wider one would give an
// overlong form, a surrogate or a code point above 0x10FFFF); a length of 0 for a byte that
// starts no sequence of two bytes or more.
struct Utf8Lead {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

constexpr Utf8Lead utf8Lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    return {0, 0, 0};
}

constexpr bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// True when the bytes begin a well-formed UTF-8 sequence that needs more bytes than there
// are: a character cut short, which the bytes after them may finish.
constexpr bool isUnfinishedUtf8(std::string_view bytes) {
    if (bytes.empty()) return false;
    const Utf8Lead lead = utf8Lead(static_cast<unsigned char>(bytes[0]));
    if (lead.length == 0 || bytes.size() >= lead.length) return false;
    if (bytes.size() >= 2) {
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (second < lead.secondLow || second > lead.secondHigh) return false;
    }
    for (std::size_t i = 2; i < bytes.size(); ++i)
        if (!isUtf8Continuation(static_cast<unsigned char>(bytes[i]))) return false;
    return true;
}

namespace unicode_detail {

// What Windows-1252 puts at 0x80 to 0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-8 form of every byte read as Windows-1252, each in a slot of three bytes and its
// length.
struct Cp1252Forms {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> lengths{};
};

constexpr Cp1252Forms makeCp1252Forms() {
    Cp1252Forms forms;
    for (std::size_t b = 0; b < 256; ++b) {
        const char32_t c = b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : static_cast<char32_t>(b);
        auto& out = forms.bytes[b];
        if (c < 0x80) {
            out[0] = static_cast<char>(c);
            forms.lengths[b] = 1;
        } else if (c < 0x800) {
            out[0] = static_cast<char>(0xC0 | (c >> 6));
            out[1] = static_cast<char>(0x80 | (c & 0x3F));
            forms.lengths[b] = 2;
        } else {
            out[0] = static_cast<char>(0xE0 | (c >> 12));
            out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (c & 0x3F));
            forms.lengths[b] = 3;
        }
    }
    return forms;
}

inline constexpr Cp1252Forms cp1252Forms = makeCp1252Forms();

} // namespace unicode_detail

// The UTF-8 form of a byte read as Windows-1252: the byte itself below 0x80, else two or
// three bytes. The five bytes that code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same value, as Windows' own conversion reads them.
inline std::string_view cp1252AsUtf8(unsigned char byte) {
    return {unicode_detail::cp1252Forms.bytes[byte].data(),
            unicode_detail::cp1252Forms.lengths[byte]};
}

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
