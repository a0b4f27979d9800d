/*
 * Converts UTF-16 and Windows-1252 text to UTF-8, and decodes or validates UTF-8. The UTF-16 path
 * joins surrogate pairs and hands each code point to appendUtf8. Validation steps through the text
 * with decodeUtf8, which takes the sequence length and second-byte limits from utf8Lead. A
 * malformed unit or byte yields U+FFFD instead of an error, and no state is kept between calls.
 */
#include "Unicode.h"

namespace tintwell {
namespace {

constexpr bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = replacementCharacter;
        }
        appendUtf8(out, c);
    }
    return out;
}

DecodedChar decodeUtf8(std::string_view text) {
    // The text must not be empty: its first byte is read before any size check.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    const Utf8Lead rule = utf8Lead(lead);
    // Tested before text[1] is read. A sequence cut short consumes only its lead, so decoding
    // resumes at the very next byte.
    if (rule.length == 0 || text.size() < rule.length) return {replacementCharacter, 1};
    const auto second = static_cast<unsigned char>(text[1]);
    // ED A0 80 would give the surrogate U+D800, but the lead ED limits the second byte to 9F.
    if (second < rule.secondLow || second > rule.secondHigh) return {replacementCharacter, 1};
    // The lead's own bits: 5 of a two-byte lead, 4 of a three-byte one, 3 of a four-byte one.
    char32_t c = lead & (0x7F >> rule.length);
    for (std::size_t i = 1; i < rule.length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (!isUtf8Continuation(b)) return {replacementCharacter, 1};
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    return {c, rule.length};
}

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const DecodedChar d = decodeUtf8(text.substr(i));
        // U+FFFD written out in the text is three bytes; a bad byte reads as one.
        if (d.codePoint == replacementCharacter && d.length == 1) return i;
        i += d.length;
    }
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A lower bound, exact for ASCII; bytes from 0x80 up take two or three.
    out.reserve(text.size());
    for (const char ch : text)
        out += cp1252AsUtf8(static_cast<unsigned char>(ch));
    return out;
}

} // namespace tintwell
