#include "Layout.h"

#include "Bidi.h"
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

} // namespace

std::uint32_t automaticTextColor(std::uint32_t page) {
    return contrastRatio(black, page) >= contrastRatio(white, page) ? black : white;
}

LayoutBuilder::LayoutBuilder(const Style& style)
    : lineNumbers_(style.look.lineNumbers), reader_(tabWidthOf(style.look), *this) {
    const Look& look = style.look;
    layout_.page = pageColor(look);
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
    if (lineNumbers_) numberLines();
    return std::move(layout_);
}

void LayoutBuilder::numberLines() {
    LineNumberLabels labels(layout_.lines.size());
    std::size_t number = 1;
    for (PictureLine& line : layout_.lines) {
        const std::string_view label = labels(number++);
        std::u32string text(label.begin(), label.end());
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
