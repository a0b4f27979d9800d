#include "Picture.h"

#include "TextPainter.h"

#include <memory>
#include <stdexcept>

namespace tintwell::picture {
namespace {

std::unique_ptr<TextPainter> painterFor(const std::string& fontName, int halfPoints, double scale) {
    if (!(scale >= smallestScale && scale <= largestScale))
        throw std::invalid_argument("a picture's scale runs from 0.5 to 8");
    return makeTextPainter(fontName, fontPixelSize(halfPoints, scale));
}

std::unique_ptr<TextPainter> painterFor(const Style& style, double scale) {
    return painterFor(style.look.fontName, style.look.halfPoints, scale);
}

} // namespace

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    return drawLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale,
                   const LineMarks& marks) {
    return drawPicture(
        tokens.joinedText(), style, scale, [&] { return layoutOf(tokens, style, marks); }, marks);
}

Bitmap drawPicture(std::string_view text, const Style& style, double scale,
                   const std::function<PictureLayout()>& layOut, const LineMarks& marks) {
    const auto painter = painterFor(style, scale);
    checkTextSize(text, style, *painter, marks);
    return drawLayout(layOut(), *painter);
}

void checkPictureText(std::string_view text, const Style& style, double scale,
                      const LineMarks& marks) {
    checkTextSize(text, style, *painterFor(style, scale), marks);
}

PictureSize measurePicture(const PictureLayout& layout, double scale) {
    return measureLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

PictureSize measurePicture(const TokenList& tokens, const Style& style, double scale,
                           const LineMarks& marks) {
    const auto painter = painterFor(style, scale);
    checkTextSize(tokens.joinedText(), style, *painter, marks);
    return measureLayout(layoutOf(tokens, style, marks), *painter);
}

} // namespace tintwell::picture
