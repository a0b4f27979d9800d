#include "HtmlWriter.h"

#include <array>

#include "Utilities.h"

namespace tintwell {
namespace {

constexpr std::string_view htmlPrefix = "<pre>";
constexpr std::string_view htmlSuffix = "</pre>";

ElementMarkup markupFor(const ElementFormat& f) {
    ElementMarkup m;
    if (f.bold) m.addOpen("<b>");
    if (f.italic) m.addOpen("<i>");
    if (f.underline) m.addOpen("<u>");
    if (f.color != clWindowText) {
        m.addOpen("<font color=" + HtmlColor(f.color) + ">");
        m.addClose("</font>");
    }
    if (f.underline) m.addClose("</u>");
    if (f.italic) m.addClose("</i>");
    if (f.bold) m.addClose("</b>");
    return m;
}

// Which bytes HTML needs rewritten: &, <, > and everything from 0x80 up.
constexpr std::array<bool, 256> needsEscape = [] {
    std::array<bool, 256> table{};
    table['&'] = table['<'] = table['>'] = true;
    for (int c = 0x80; c < 0x100; ++c) table[static_cast<std::size_t>(c)] = true;
    return table;
}();

void escapeInto(std::string& out, std::string_view text) {
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape[c]) continue;
        out.append(text, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        default:
            out.append("&#");
            out.append(NumberToText(c, 0, 10));
            out.push_back(';');
        }
    }
    out.append(text, plainFrom, text.size() - plainFrom);
}

} // namespace

TokenToHtml::TokenToHtml(PieceList* pieces) : TokenToOutput(pieces) {
    for (std::size_t e = 0; e < markup_.size(); ++e) markup_[e] = markupFor(Formats[e]);
}

void TokenToHtml::OpenFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.open, m.openCount);
}

void TokenToHtml::CloseFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.close, m.closeCount);
}

std::string TokenToHtml::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text);
    return out;
}

void TokenToHtml::appendEscaped(std::string_view text) {
    escapeInto(pieces_->beginPiece(), text);
    pieces_->endPiece();
}

std::string HtmlColor(TColor color) {
    const std::uint32_t bgr = ResolveColor(color);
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
