#include "TokenToRtf.h"

#include "Utilities.h"
#include "core/Unicode.h"

#include <charconv>

namespace tintwell {
namespace {

std::string decimal(std::int32_t value) {
    return NumberToText(value, 1, 10);
}

std::string colorWord(int number) {
    return "\\cf" + decimal(number);
}

// Into a document's Output or a header's string.
template <class Out> void appendUnicodeWord(Out& out, char32_t unit) {
    // A signed 16-bit number, then the fallback for readers without Unicode.
    char word[16] = "\\u";
    char* end = std::to_chars(word + 2, word + sizeof word - 1,
                              static_cast<std::int16_t>(static_cast<std::uint16_t>(unit)))
                    .ptr;
    *end++ = '?';
    out += std::string_view(word, static_cast<std::size_t>(end - word));
}

// Above U+FFFF as its UTF-16 surrogate pair, two words.
template <class Out> void appendRtfCharacter(Out& out, char32_t character) {
    if (character < 0x10000) return appendUnicodeWord(out, character);
    const char32_t offset = character - 0x10000;
    appendUnicodeWord(out, 0xD800 + (offset >> 10));
    appendUnicodeWord(out, 0xDC00 + (offset & 0x3FF));
}

// Kept tabs stop every keptTabColumns cells, as in the picture. No font is measured here:
// a monospace font's advance is taken as 0.6 em (Courier New's, and near most others'), so
// a cell is 0.6 x the size in points x 20 twips. Expanded tabs leave no tab, and the stop
// stays the half inch it always was.
std::int32_t tabStopTwips(const Look& look) {
    if (look.tabWidth != 0) return 720;
    return keptTabColumns * 6 * look.halfPoints; // 0.6 x halfPoints / 2 x 20
}

} // namespace

TokenToRtf::TokenToRtf(const Style& style)
    : TokenToOutput({.pairLfCr = true, .rewritesLineEnds = true}, style) {
    int next = elementCount + 1;
    if (style.look.lineNumbers) lineNumberColor_ = next++;
    if (style.look.background) backgroundColor_ = next++;
}

ElementMarkup TokenToRtf::elementMarkup(Element element, const ElementFormat& f) const {
    // RTF does not nest: closing uses the opening's order.
    ElementMarkup m;
    const bool colored = f.color != clWindowText;
    if (f.bold) m.open += "\\b", m.close += "\\b0";
    if (f.italic) m.open += "\\i", m.close += "\\i0";
    if (f.underline) m.open += "\\ul", m.close += "\\ul0";
    if (colored) m.open += colorWord(toInt(element) + 1), m.close += "\\cf0";
    // A space of its own ends the last control word.
    if (!m.open.empty()) m.open += ' ', m.close += ' ';
    return m;
}

ElementMarkup TokenToRtf::lineNumberMarkup() const {
    return {colorWord(lineNumberColor_) + ' ', "\\cf0 "};
}

int TokenToRtf::highlightNumber() const {
    return elementCount + 1 + (lineNumberColor_ != 0) + (backgroundColor_ != 0);
}

ElementMarkup TokenToRtf::highlightMarkup() const {
    // As the background is shaded: character shading for word processors, highlight for the
    // rich edit control; back to the page's after the line.
    const std::string on = decimal(highlightNumber());
    const std::string off = decimal(backgroundColor_);
    return {"\\chshdng0\\chcbpat" + on + "\\highlight" + on + ' ',
            "\\chcbpat" + off + "\\highlight" + off + ' '};
}

std::string TokenToRtf::header() const {
    const Look& l = look();
    std::string h = "{\\rtf1\\ansi\\deff0\\deftab" + decimal(tabStopTwips(l)) +
                    "{\\fonttbl{\\f0\\fnil\\fcharset1 ";
    h += rtfFontName(l.fontName);
    // The colour table opens with an empty entry, colour 0, the reader's automatic colour.
    h += ";}}\r\n{\\colortbl;";
    for (const ElementFormat& f : style().formats)
        h += RtfColorEntry(f.color) + ';';
    if (lineNumberColor_) h += RtfColorEntry(static_cast<TColor>(readableGrey(pageColor(l)))) + ';';
    if (backgroundColor_) h += RtfColorEntry(*l.background) + ';';
    if (marks().highlights()) h += RtfColorEntry(static_cast<TColor>(marks().highlightColor)) + ';';
    h += "}\\deflang1033\\pard\\plain\\f0\\fs" + decimal(l.halfPoints);
    // Some readers (slide programs) space paragraphs apart unless told not to; kept out of
    // the default look's document, which stays as it always was.
    if (l != defaultLook) h += "\\sa0\\sb0";
    if (backgroundColor_) {
        // Character shading for word processors, highlight for the rich edit control.
        const std::string n = decimal(backgroundColor_);
        h += "\\chshdng0\\chcbpat" + n + "\\highlight" + n;
    }
    h += ' ';
    return h;
}

std::string_view TokenToRtf::escapeOf(unsigned char byte) const {
    switch (byte) {
    case '\\':
        return "\\\\";
    case '{':
        return "\\{";
    case '}':
        return "\\}";
    default:
        return {};
    }
}

void TokenToRtf::appendCharacter(Output& out, char32_t character) const {
    appendRtfCharacter(out, character);
}

std::string RtfColorEntry(TColor color) {
    const std::uint32_t bgr = ResolveColor(color);
    auto component = [](std::uint32_t v) { return decimal(static_cast<std::int32_t>(v & 0xFF)); };
    return "\\red" + component(bgr) + "\\green" + component(bgr >> 8) + "\\blue" +
           component(bgr >> 16);
}

std::string rtfFontName(std::string_view name) {
    std::string out;
    forEachCharacter(name, [&out](char32_t c) {
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '{' || c == '}' || c == ';') return;
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
            appendRtfCharacter(out, c);
    });
    return out.empty() ? defaultLook.fontName : out;
}

} // namespace tintwell
