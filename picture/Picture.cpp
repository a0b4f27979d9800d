#include "Picture.h"

#include "TextPainter.h"

#include <stdexcept>

namespace tintwell::picture {

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    if (!(scale >= smallestScale && scale <= largestScale))
        throw std::invalid_argument("a picture's scale runs from 0.5 to 8");
    const auto painter = makeTextPainter(layout.fontName, fontPixelSize(layout.halfPoints, scale));
    return drawLayout(layout, *painter);
}

Bitmap drawPicture(const TokenList& tokens, const FormatTable& formats, const Look& look,
                   double scale) {
    return drawPicture(layoutOf(tokens, formats, look), scale);
}

} // namespace tintwell::picture
