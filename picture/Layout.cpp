/*
 * Turns a stream of tokens into lines of styled runs. Each call of take decodes its text and
 * appends characters to the last line, while the column, a pending line end and the bytes of an
 * unfinished character carry over to the next call. A line end only marks a new line as due, and
 * the next character or line end creates it. finish comes last and once: it settles leftover
 * bytes, adds the line numbers and moves the layout out.
 */
#include "Layout.h"

#include "core/LineNumbers.h"
#include "core/Unicode.h"

#include <algorithm>
#include <string>

namespace tintwell::picture {
namespace {

// Where the documents keep tabs, a picture still has to place them.
constexpr std::size_t keptTabWidth = 4;

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

RunStyle styleOf(const ElementFormat& f, std::uint32_t page) {
    const std::uint32_t color =
        f.color == clWindowText ? automaticTextColor(page) : ResolveColor(f.color);
    return {color, f.bold != 0, f.italic != 0, f.underline != 0};
}

} // namespace

std::uint32_t automaticTextColor(std::uint32_t page) {
    // A tie goes to black.
    return contrastRatio(black, page) >= contrastRatio(white, page) ? black : white;
}

LayoutBuilder::LayoutBuilder(const Style& style)
    : tabWidth_(style.look.tabWidth > 0 ? static_cast<std::size_t>(style.look.tabWidth)
                                        : keptTabWidth),
      lineNumbers_(style.look.lineNumbers) {
    const Look& look = style.look;
    // The page is set before the styles are resolved, because automatic text colour is chosen
    // against it.
    layout_.page = pageColor(look);
    layout_.fontName = look.fontName;
    layout_.halfPoints = look.halfPoints;
    for (std::size_t e = 0; e < styles_.size(); ++e)
        styles_[e] = styleOf(style.formats[e], layout_.page);
    numberStyle_.color = readableGrey(layout_.page);
}

void LayoutBuilder::take(Element element, std::string_view text) {
    // An element outside the table (only a broken caller gives one) is drawn as Normal.
    const int index = toInt(element) < elementCount ? toInt(element) : toInt(Element::Normal);
    const RunStyle& style = styles_[static_cast<std::size_t>(index)];
    if (!carry_.empty()) finishCarry(style, text);
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead < 0x80) {
            takeByte(style, lead);
            text.remove_prefix(1);
            continue;
        }
        if (isUnfinishedUtf8(text)) {
            // Only the unfinished tail is kept: if a token ends in E2 82, both bytes wait for the
            // AC that makes them a euro sign.
            carry_ = text;
            return;
        }
        const DecodedChar decoded = decodeUtf8(text);
        append(style, decoded.codePoint);
        text.remove_prefix(decoded.length);
    }
}

// Feeds bytes to carry_ one at a time until it decodes whole. text is a reference, so take goes on
// after the bytes used here; an empty token leaves carry_ waiting.
void LayoutBuilder::finishCarry(const RunStyle& style, std::string_view& text) {
    // The character belongs to the token that completes it, as in the documents.
    while (!text.empty()) {
        carry_ += text.front();
        text.remove_prefix(1);
        if (isUnfinishedUtf8(carry_)) continue;
        const DecodedChar decoded = decodeUtf8(carry_);
        if (decoded.length == carry_.size()) {
            append(style, decoded.codePoint);
            carry_.clear();
            return;
        }
        // The byte does not continue the character: it is read afresh.
        carry_.pop_back();
        // Stepping back one byte stays inside the token, as that byte was just removed from its
        // front. With E2 82 carried and an A next, two replacement characters are appended and
        // take reads the A.
        text = std::string_view(text.data() - 1, text.size() + 1);
        for (std::size_t i = 0; i < carry_.size(); ++i)
            append(style, replacementCharacter);
        carry_.clear();
        return;
    }
}

void LayoutBuilder::takeByte(const RunStyle& style, unsigned char byte) {
    // The flag outlives the token, so a CR ending one token and an LF starting the next still make
    // one line end.
    if (byte == '\n' && afterCr_) {
        afterCr_ = false;
        return;
    }
    afterCr_ = false;
    if (byte == '\r' || byte == '\n') return endLine(byte == '\r');
    if (byte == '\t') {
        // Fills up to the next tab stop: at width 4, column 5 takes 3 spaces and column 8 takes 4,
        // never 0. Line numbers do not shift the stops, as they are inserted later.
        const std::size_t spaces = tabWidth_ - column_ % tabWidth_;
        for (std::size_t i = 0; i < spaces; ++i)
            append(style, U' ');
        return;
    }
    // Other control characters have no glyph: they keep their place as a blank.
    append(style, byte < 0x20 || byte == 0x7F ? U' ' : char32_t{byte});
}

// With this delay "a\n\nb" gives three lines and "a\n" only one.
void LayoutBuilder::endLine(bool cr) {
    startLineIfDue(); // an empty line is a line too
    lineDue_ = true;
    afterCr_ = cr;
    column_ = 0;
}

void LayoutBuilder::startLineIfDue() {
    if (!lineDue_) return;
    lineDue_ = false;
    layout_.lines.emplace_back();
}

// Starts a run when the style changes or the last one is full: 600 characters of one style become
// runs of 256, 256 and 88.
void LayoutBuilder::append(const RunStyle& style, char32_t character) {
    startLineIfDue();
    std::vector<TextRun>& runs = layout_.lines.back().runs;
    if (runs.empty() || !(runs.back().style == style) || runs.back().text.size() >= longestRun)
        runs.push_back({style, {}});
    runs.back().text += character;
    ++column_;
}

PictureLayout LayoutBuilder::finish() {
    // The text ended inside a character.
    if (!carry_.empty()) {
        // The token's own style is no longer known here, so the last run lends its style.
        const RunStyle style = layout_.lines.empty() || layout_.lines.back().runs.empty()
                                   ? styles_[0]
                                   : layout_.lines.back().runs.back().style;
        for (std::size_t i = 0; i < carry_.size(); ++i)
            append(style, replacementCharacter);
        carry_.clear();
    }
    if (lineNumbers_) numberLines();
    return std::move(layout_);
}

void LayoutBuilder::numberLines() {
    // Right-aligned to the widest number and followed by a space, as the documents write them.
    const std::size_t width = lineNumberWidth(layout_.lines.size());
    std::size_t number = 1;
    for (PictureLine& line : layout_.lines) {
        const std::string digits = std::to_string(number++);
        std::u32string text(width - digits.size(), U' ');
        text.append(digits.begin(), digits.end());
        text += U' ';
        line.runs.insert(line.runs.begin(), TextRun{numberStyle_, std::move(text)});
    }
}

PictureLayout layoutOf(const TokenList& tokens, const Style& style) {
    LayoutBuilder builder(style);
    for (const TokenView token : tokens)
        builder.take(token.element, token.text);
    return builder.finish();
}

} // namespace tintwell::picture
