/*
 * Renders tokens as one RTF document. RenderRtf builds a header with a colour for each element,
 * has a TokenToRtf fill a PieceList through applyToAll, then joins header, pieces and trailer. The
 * control words of each element are worked out once, in the constructor, and opening or closing a
 * token only looks them up. Their colour numbers fit the table because both follow the order of
 * Formats.
 */
#include "RtfWriter.h"

#include "Utilities.h"

#include <array>

namespace tintwell {
namespace {

// The colour table opens with an empty entry, colour 0, the reader's automatic colour.
constexpr std::string_view rtfHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset1 Courier New;}}\r\n"
    "{\\colortbl;";
constexpr std::string_view rtfBodyStart = "}\\deflang1033\\pard\\plain\\f0\\fs20 ";
constexpr std::string_view rtfTrailer = "\\par }";
constexpr std::string_view paragraphMark = "\\par \r\n";

// A bold element 2 with a colour of its own opens with "\b\cf3 " and closes with "\b0\cf0 ". The
// colour number is one above the element index because entry 0 is the automatic colour.
ElementMarkup markupFor(std::size_t element, const ElementFormat& f) {
    ElementMarkup m;
    if (f.bold) m.addOpen("\\b");
    if (f.italic) m.addOpen("\\i");
    if (f.underline) m.addOpen("\\ul");
    if (f.color != clWindowText)
        m.addOpen("\\cf" + NumberToText(static_cast<std::int32_t>(element + 1), 1, 10));
    if (f.bold) m.addClose("\\b0");
    if (f.italic) m.addClose("\\i0");
    if (f.underline) m.addClose("\\ul0");
    if (f.color != clWindowText) m.addClose("\\cf0");
    // A space of its own ends the last control word.
    if (m.open.count > 0) m.addOpen(" ");
    if (m.close.count > 0) m.addClose(" ");
    return m;
}

// Bytes that RTF needs rewritten: line ends, the backslash and the braces.
constexpr std::array<bool, 256> needsEscape = [] {
    std::array<bool, 256> table{};
    table['\r'] = table['\n'] = table['\\'] = table['{'] = table['}'] = true;
    return table;
}();

// Copies runs of plain bytes whole. In "a{b" the brace first flushes "a", then adds "\{" and
// leaves plainFrom behind it, and the append after the loop writes "b".
void escapeInto(std::string& out, std::string_view text) {
    enum class LineEnd { None, AfterCr, AfterLf };
    LineEnd memory = LineEnd::None; // starts afresh for every token
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape[c]) {
            // A plain byte breaks up a pair: CR, "a", LF makes two paragraph marks.
            memory = LineEnd::None;
            continue;
        }
        out.append(text, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (c == '\r') {
            // The CR of an LF CR pair follows the LF's paragraph mark unchanged.
            if (memory == LineEnd::AfterLf) {
                out.push_back('\r');
                memory = LineEnd::None;
            } else {
                out.append(paragraphMark);
                memory = LineEnd::AfterCr;
            }
        } else if (c == '\n') {
            // The CR of this pair has already written the paragraph mark, so the LF goes out as a
            // bare byte. Forgetting the pair afterwards lets a following CR LF start a paragraph
            // of its own.
            if (memory == LineEnd::AfterCr) {
                out.push_back('\n');
                memory = LineEnd::None;
            } else {
                out.append(paragraphMark);
                memory = LineEnd::AfterLf;
            }
        } else {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            memory = LineEnd::None;
        }
    }
    out.append(text, plainFrom, text.size() - plainFrom);
}

} // namespace

TokenToRtf::TokenToRtf(PieceList* pieces) : TokenToOutput(pieces) {
    for (std::size_t e = 0; e < markup_.size(); ++e)
        markup_[e] = markupFor(e, Formats[e]);
}

void TokenToRtf::OpenFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.open);
}

void TokenToRtf::CloseFormat(const TokenView& token) {
    const ElementMarkup& m = markup_[static_cast<std::size_t>(toInt(token.element))];
    appendPieces(*pieces_, m.close);
}

std::string TokenToRtf::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text);
    return out;
}

// Escapes straight into the list's joined bytes, without a temporary string. Nothing else may be
// appended to the list before endPiece(), which takes the piece's length from how far the bytes
// have grown.
void TokenToRtf::appendEscaped(std::string_view text) {
    escapeInto(pieces_->beginPiece(), text);
    pieces_->endPiece();
}

// Red is the lowest byte: 0x000080FF gives "\red255\green128\blue0".
std::string RtfColorEntry(TColor color) {
    const std::uint32_t bgr = ResolveColor(color);
    auto component = [](std::uint32_t v) {
        return NumberToText(static_cast<std::int32_t>(v & 0xFF), 1, 10);
    };
    return "\\red" + component(bgr) + "\\green" + component(bgr >> 8) + "\\blue" +
           component(bgr >> 16);
}

GlobalHandle RenderRtf(const TokenList& tokens) {
    std::string header(rtfHeader);
    // An element in the window-text colour gets an entry too, though no control word refers to it;
    // leaving it out would shift the numbers of the elements after it.
    for (const ElementFormat& f : Formats) {
        header += RtfColorEntry(f.color);
        header += ';';
    }
    header += rtfBodyStart;

    PieceList pieces;
    TokenToRtf writer(&pieces);
    applyToAll(writer, pieces, tokens, writer.markup());
    return JoinPieces(std::move(header), pieces, std::string(rtfTrailer));
}

} // namespace tintwell
