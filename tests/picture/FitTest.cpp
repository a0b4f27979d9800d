// A glyph wider than its cells is made smaller to fit them, so that its neighbours keep their
// pixels.
#include "PictureRules.h"
#include "picture/Picture.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell::picture {
namespace {

constexpr double scale = 2.0;

Bitmap pictureOf(const std::string& text) {
    TokenList tokens;
    tokens.append(Element::Normal, text);
    return drawPicture(tokens, defaultStyle, scale);
}

TEST(Fit, AGlyphWiderThanItsCellIsMadeSmallerAndLeavesItsNeighboursAlone) {
    const LineMetrics metrics = test::metricsOf(defaultStyle.look, scale);
    const int cell1 = metrics.height + metrics.advance, cell2 = cell1 + metrics.advance;
    // A facsimile sign and a long arrow: one cell each, their fallback glyphs two wide.
    for (const std::string wide : {"\xE2\x84\xBB", "\xE2\x9F\xB9"}) {
        const Bitmap drawn = pictureOf("a" + wide + "a");
        const Bitmap blank = pictureOf("a a");
        ASSERT_EQ(drawn.width(), blank.width()) << wide;
        long ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool inCell = x >= cell1 && x < cell2;
                if (!inCell)
                    ASSERT_EQ(drawn.pixel(x, y), blank.pixel(x, y)) << wide << x << ',' << y;
                else
                    ink += test::inkOf(drawn.pixel(x, y), blank.pixel(x, y));
            }
        EXPECT_GT(ink, 255 * 3 * 4) << wide; // drawn, not left out
    }
}

} // namespace
} // namespace tintwell::picture
