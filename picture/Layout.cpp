#include "Layout.h"

#include "Bidi.h"
#include "Geometry.h"
#include "core/LineNumbers.h"

#include <algorithm>
#include <string>

namespace tintwell::picture {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

RunStyle styleOf(const ElementFormat& f, std::uint32_t page) {
    const std::uint32_t color =
        f.color == clWindowText ? automaticTextColor(page) : ResolveColor(f.color);
    return {color, f.bold != 0, f.italic != 0, f.underline != 0};
}

// The blanks at the end of a line take space and show nothing.
void trimLineEnd(PictureLine& line) {
    std::vector<TextRun>& runs = line.runs;
    while (!runs.empty()) {
        std::u32string& text = runs.back().text;
        const std::size_t last = text.find_last_not_of(U' ');
        if (last != std::u32string::npos) {
            text.erase(last + 1);
            return;
        }
        runs.pop_back();
    }
}

// Trailing blanks and blank lines widen and lengthen the picture for nothing.
void trimBlanks(std::vector<PictureLine>& lines) {
    for (PictureLine& line : lines)
        trimLineEnd(line);
    while (!lines.empty() && lines.back().runs.empty())
        lines.pop_back();
    if (lines.empty()) throw NothingToDraw();
}

} // namespace

std::uint32_t automaticTextColor(std::uint32_t page) {
    // A tie goes to black.
    return contrastRatio(black, page) >= contrastRatio(white, page) ? black : white;
}

LayoutBuilder::LayoutBuilder(const Style& style, const LineMarks& marks)
    : lineNumbers_(style.look.lineNumbers), marks_(marks), reader_(tabWidthOf(style.look), *this) {
    const Look& look = style.look;
    layout_.page = pageColor(look);
    layout_.highlight = marks.highlightColor;
    layout_.fontName = look.fontName;
    layout_.halfPoints = look.halfPoints;
    for (std::size_t e = 0; e < styles_.size(); ++e)
        styles_[e] = styleOf(style.formats[e], layout_.page);
    numberStyle_.color = readableGrey(layout_.page);
    style_ = styles_[0];
}

void LayoutBuilder::take(Element element, std::string_view text) {
    // An element outside the table (only a broken caller gives one) is drawn as Normal.
    const int index = toInt(element) < elementCount ? toInt(element) : toInt(Element::Normal);
    // A character split over two tokens belongs to the one that completes it, as in the
    // documents.
    style_ = styles_[static_cast<std::size_t>(index)];
    reader_.read(text);
}

void LayoutBuilder::lineStart(std::size_t) {
    const bool runBefore = !layout_.lines.empty() && !layout_.lines.back().runs.empty();
    beforeLine_ = runBefore ? layout_.lines.back().runs.back().style : styles_[0];
    layout_.lines.emplace_back();
    lineClosed_ = false;
}

void LayoutBuilder::character(char32_t character) {
    std::vector<TextRun>& runs = layout_.lines.back().runs;
    if (runs.empty() || !(runs.back().style == style_) || runs.back().text.size() >= longestRun)
        runs.push_back({style_, {}});
    runs.back().text += character;
}

void LayoutBuilder::lineEnd() {
    orderForDisplay(layout_.lines.back());
    lineClosed_ = true;
}

PictureLayout LayoutBuilder::finish() {
    // The text ended inside a character: it is drawn in the style of the run before it.
    if (reader_.carrying()) {
        const std::vector<TextRun>& runs = layout_.lines.back().runs;
        style_ = runs.empty() ? beforeLine_ : runs.back().style;
    }
    reader_.finish();
    // The last line, where no line end closed it.
    if (!layout_.lines.empty() && !lineClosed_) orderForDisplay(layout_.lines.back());
    trimBlanks(layout_.lines);
    if (marks_.highlights())
        for (std::size_t i = 0; i < layout_.lines.size(); ++i)
            layout_.lines[i].highlighted = marks_.isHighlighted(i + 1);
    if (lineNumbers_) numberLines();
    return std::move(layout_);
}

void LayoutBuilder::numberLines() {
    LineNumberLabels labels(layout_.lines.size(), marks_.firstLine);
    std::size_t number = 1;
    for (PictureLine& line : layout_.lines) {
        const std::string_view label = labels(number++);
        std::u32string text(label.begin(), label.end());
        line.runs.insert(line.runs.begin(), TextRun{numberStyle_, std::move(text)});
    }
}

PictureLayout layoutOf(const TokenList& tokens, const Style& style, const LineMarks& marks) {
    LayoutBuilder builder(style, marks);
    for (const TokenView token : tokens)
        builder.take(token.element, token.text);
    return builder.finish();
}

} // namespace tintwell::picture
