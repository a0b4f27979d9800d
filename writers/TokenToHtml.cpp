/*
 * Supplies the HTML pieces that the base writer places around and inside the text. The markup
 * functions are called while a render is prepared and their strings kept, whereas appendCharacter
 * runs for each character beyond ASCII. All colours pass through htmlRgb, which turns the stored
 * byte order into HTML's.
 */
#include "TokenToHtml.h"

#include "Utilities.h"

#include <charconv>

namespace tintwell {

// Empty traits: neighbouring tokens do not share markup, and CR and LF stay plain bytes unless a
// look setting or highlighting needs them seen.
TokenToHtml::TokenToHtml(const Style& style) : TokenToOutput({}, style) {}

ElementMarkup TokenToHtml::elementMarkup(Element, const ElementFormat& f) const {
    // Properly nested: bold outermost, the font innermost.
    ElementMarkup m;
    if (f.bold) m.open += "<b>";
    if (f.italic) m.open += "<i>";
    if (f.underline) m.open += "<u>";
    // Only the exact window-text value leaves the colour to the reader.
    if (f.color != clWindowText) {
        m.open += "<font color=" + HtmlColor(f.color) + ">";
        m.close += "</font>";
    }
    if (f.underline) m.close += "</u>";
    if (f.italic) m.close += "</i>";
    if (f.bold) m.close += "</b>";
    return m;
}

ElementMarkup TokenToHtml::lineNumberMarkup() const {
    return {"<font color=" + htmlRgb(readableGrey(pageColor(look()))) + ">", "</font>"};
}

ElementMarkup TokenToHtml::highlightMarkup() const {
    return {"<span style=\"background-color:#" + htmlRgb(marks().highlightColor) + "\">",
            "</span>"};
}

std::string_view TokenToHtml::escapeOf(unsigned char byte) const {
    return htmlEscapeOf(byte);
}

void TokenToHtml::appendCharacter(Output& out, char32_t character) const {
    // U+00E9 becomes &#233;. The end given to to_chars keeps one byte free for the semicolon.
    char reference[16] = "&#";
    char* end = std::to_chars(reference + 2, reference + sizeof reference - 1,
                              static_cast<std::uint32_t>(character))
                    .ptr;
    *end++ = ';';
    out.append(reference, static_cast<std::size_t>(end - reference));
}

std::string htmlRgb(std::uint32_t bgr) {
    // Red sits in the low byte and has to move to the top: 0x00FF8000 becomes 0x0080FF, written
    // 0080ff.
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return NumberToText(static_cast<std::int32_t>(rgb), 6, 16);
}

std::string HtmlColor(TColor color) {
    return htmlRgb(ResolveColor(color));
}

std::string_view htmlEscapeOf(unsigned char byte) {
    switch (byte) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return {};
    }
}

} // namespace tintwell
