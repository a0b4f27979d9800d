/*
 * Renders tokens as HTML with b, i, u and font tags. The constructor prepares each element's tags
 * once; the format methods then append these ready pieces around the escaped text. RenderHtml runs
 * the tokens through a writer into one piece list and joins the pieces inside a single pre
 * element.
 */
#include "HtmlWriter.h"

#include "Utilities.h"

#include <array>

namespace tintwell {
namespace {

constexpr std::string_view htmlPrefix = "<pre>";
constexpr std::string_view htmlSuffix = "</pre>";

// Closing tags are added in reverse order so that the elements nest: bold red gives "<b><font
// color=ff0000>" and "</font></b>".
ElementMarkup markupFor(const ElementFormat& f) {
    ElementMarkup m;
    if (f.bold) m.addOpen("<b>");
    if (f.italic) m.addOpen("<i>");
    if (f.underline) m.addOpen("<u>");
    // The default text colour gets no font tag, so the reader's own text colour applies. The test
    // is on the colour as stored, before ResolveColor.
    if (f.color != clWindowText) {
        m.addOpen("<font color=" + HtmlColor(f.color) + ">");
        m.addClose("</font>");
    }
    if (f.underline) m.addClose("</u>");
    if (f.italic) m.addClose("</i>");
    if (f.bold) m.addClose("</b>");
    return m;
}

// What each byte becomes in HTML: &, <, > and every byte from 0x80 up are rewritten (the
// high bytes as decimal character references); a length of 0 means the byte stays.
struct Entities {
    std::array<std::uint8_t, 256> length{};
    // Seven characters hold the longest entity, six as in "&#255;". The length table, not a NUL,
    // says where an entity ends.
    std::array<std::array<char, 7>, 256> text{};

    Entities() {
        set('&', "&amp;");
        set('<', "&lt;");
        set('>', "&gt;");
        // Each high byte is rewritten on its own: 0xE9 becomes "&#233;".
        for (int c = 0x80; c < 0x100; ++c)
            set(c, "&#" + NumberToText(c, 0, 10) + ";");
    }
    void set(int byte, std::string_view entity) {
        const auto b = static_cast<std::size_t>(byte);
        length[b] = static_cast<std::uint8_t>(entity.size());
        entity.copy(text[b].data(), entity.size());
    }
};

const Entities entities;

// Copies runs of unchanged bytes in one go; `plain` marks the first byte not yet copied. For "a<b"
// it appends "a", then "&lt;", and the tail "b" after the loop.
void escapeInto(std::string& out, std::string_view text) {
    const char* plain = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = plain; p != end; ++p) {
        // Without the cast, a high byte in a signed char would give a negative index.
        const auto b = static_cast<unsigned char>(*p);
        if (entities.length[b] == 0) continue;
        out.append(plain, static_cast<std::size_t>(p - plain));
        out.append(entities.text[b].data(), entities.length[b]);
        plain = p + 1;
    }
    out.append(plain, static_cast<std::size_t>(end - plain));
}

} // namespace

// The tags are fixed here, so a later change to Formats does not reach this writer.
TokenToHtml::TokenToHtml(PieceList* pieces) : TokenToOutput(pieces) {
    for (std::size_t e = 0; e < markup_.size(); ++e)
        markup_[e] = markupFor(Formats[e]);
}

void TokenToHtml::OpenFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.open);
}

void TokenToHtml::CloseFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.close);
}

std::string TokenToHtml::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text);
    return out;
}

void TokenToHtml::appendEscaped(std::string_view text) {
    // Escapes straight into the list's own piece, which saves the temporary string that EscapeText
    // returns. endPiece must follow before another piece is begun.
    escapeInto(pieces_->beginPiece(), text);
    pieces_->endPiece();
}

std::string HtmlColor(TColor color) {
    const std::uint32_t bgr = ResolveColor(color);
    // A TColor keeps red in its lowest byte, so red and blue change places: 0x0A7F01 becomes
    // 017f0a.
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return NumberToText(static_cast<std::int32_t>(rgb), 6, 16);
}

GlobalHandle RenderHtml(const TokenList& tokens) {
    PieceList pieces;
    TokenToHtml writer(&pieces);
    applyToAll(writer, pieces, tokens, writer.markup());
    return JoinPieces(std::string(htmlPrefix), pieces, std::string(htmlSuffix));
}

} // namespace tintwell
