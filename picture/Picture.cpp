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

std::unique_ptr<TextPainter> painterFor(const PictureLayout& layout, double scale) {
    return painterFor(layout.fontName, layout.halfPoints, scale);
}

} // namespace

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    return drawLayout(layout, *painterFor(layout, scale));
}

Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale) {
    checkPictureText(tokens.joinedText(), style, scale);
    return drawPicture(layoutOf(tokens, style), scale);
}

void checkPictureText(std::string_view text, const Style& style, double scale) {
    checkTextSize(text, style.look, *painterFor(style.look.fontName, style.look.halfPoints, scale));
}

PictureSize measurePicture(const PictureLayout& layout, double scale) {
    return measureLayout(layout, *painterFor(layout, scale));
}

PictureSize measurePicture(const TokenList& tokens, const Style& style, double scale) {
    checkPictureText(tokens.joinedText(), style, scale);
    return measurePicture(layoutOf(tokens, style), scale);
}

} // namespace tintwell::picture
