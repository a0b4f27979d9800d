/*
 * Joins layout, font size and painter: each drawing or measurement makes its own painter for the
 * layout's font at the given scale.
 */
#include "Picture.h"

#include "TextPainter.h"

#include <memory>
#include <stdexcept>

namespace tintwell::picture {
namespace {

std::unique_ptr<TextPainter> painterFor(const PictureLayout& layout, double scale) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= smallestScale && scale <= largestScale))
        throw std::invalid_argument("a picture's scale runs from 0.5 to 8");
    return makeTextPainter(layout.fontName, fontPixelSize(layout.halfPoints, scale));
}

} // namespace

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    // The temporary painter lives until drawLayout has returned.
    return drawLayout(layout, *painterFor(layout, scale));
}

Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale) {
    return drawPicture(layoutOf(tokens, style), scale);
}

PictureSize measurePicture(const PictureLayout& layout, double scale) {
    return measureLayout(layout, *painterFor(layout, scale));
}

} // namespace tintwell::picture
