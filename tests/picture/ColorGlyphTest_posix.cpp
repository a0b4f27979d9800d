// Faces of bitmaps only, as colour emoji fonts are (the set-up installs one): their glyphs
// are scaled from the nearest strike to the line and keep their own colours. GDI draws no
// colour glyphs, so this holds off Windows only.
#include "picture/Picture.h"
#include "picture/TextPainter.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace tintwell::picture {
namespace {

bool isColourful(std::uint32_t pixel) {
    const int b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
    return std::abs(r - g) > 64 || std::abs(g - b) > 64 || std::abs(r - b) > 64;
}

TEST(Picture, GlyphsOfAColourBitmapFontAreScaledToTheLineInTheirColours) {
    TokenList tokens;
    // U+1FAE0 (melting face): of the faces installed, only the colour emoji font has it.
    tokens.append(Element::Normal, "x \xF0\x9F\xAB\xA0 x\ny");
    const Bitmap b = drawPicture(tokens, defaultStyle, 2.0);
    const LineMetrics metrics =
        makeTextPainter("Courier New", fontPixelSize(20, 2.0))->lineMetrics();
    const int margin = metrics.height;
    int colourful = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (!isColourful(b.pixel(x, y))) continue;
            ++colourful;
            // Within the first line's box (give or take the rounding of the strike's size)
            // and past the first "x " cells.
            ASSERT_GE(y, margin - 2) << x << ',' << y;
            ASSERT_LT(y, margin + metrics.height + 2) << x << ',' << y;
            ASSERT_GE(x, margin + 2 * metrics.advance) << x << ',' << y;
        }
    // Most of an em square of colour, not a sprinkle.
    EXPECT_GT(colourful, metrics.height * metrics.height / 4);
    // The glyph's advance is about an em, as wide as the line is high, not the strike's.
    EXPECT_LT(b.width(), 2 * margin + 4 * metrics.advance + 2 * metrics.height);
}

} // namespace
} // namespace tintwell::picture
