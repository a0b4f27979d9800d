// Properties of drawn pictures, whatever the platform draws them with: their size from the
// lines and the font, the page around the code, each element's colour where its text is,
// bold heavier than regular, line numbers, opaque pixels, characters from fallback fonts,
// the limits and the scale. The same tests run with FreeType and with GDI.
#include "picture/Picture.h"

#include "PictureRules.h"
#include "TestSupport.h"
#include "core/LineNumbers.h"
#include "core/Themes.h"
#include "picture/TextPainter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tintwell::picture {
namespace {

using namespace tintwell::test;
using namespace tintwell::picture::test;

struct Drawn {
    Bitmap bitmap;
    LineMetrics metrics;
};

Drawn draw(std::string_view text, Language language, const Style& style = defaultStyle,
           double scale = 2.0) {
    TokenList tokens;
    lexText(text, language, tokens);
    return {drawPicture(tokens, style, scale), metricsOf(style.look, scale)};
}

Drawn drawPlain(std::string_view text, const Style& style = defaultStyle, double scale = 2.0) {
    TokenList tokens;
    tokens.append(Element::Normal, text);
    return {drawPicture(tokens, style, scale), metricsOf(style.look, scale)};
}

// The formats and page of a theme.
Style themeStyle(ThemeIndex theme) {
    Style style;
    applyTheme(style, theme);
    return style;
}

TEST(Picture, ItsSizeFollowsTheLinesTheLongestLineAndTheFontsAdvance) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Drawn d = draw(cppSample, Language::Cpp, defaultStyle, scale);
        expectSizeOf(d.bitmap, 7, longestLine(cppSample), d.metrics);
    }
}

TEST(Picture, ItsPngFileHasTheSignatureTheSizeAndThePixelsDrawn) {
    const Drawn d = draw(delphiSample, Language::Delphi);
    const std::vector<std::uint8_t> png = encodePng(d.bitmap, 2.0);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 33u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    auto bigEndian = [&png](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
               (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
    };
    EXPECT_EQ(bigEndian(16), static_cast<std::uint32_t>(d.bitmap.width()));
    EXPECT_EQ(bigEndian(20), static_cast<std::uint32_t>(d.bitmap.height()));
    EXPECT_EQ(png[24], 8); // bits per channel
    EXPECT_EQ(png[25], 2); // RGB
    const Bitmap read = decodePng(png);
    ASSERT_EQ(read.width(), d.bitmap.width());
    ASSERT_EQ(read.height(), d.bitmap.height());
    EXPECT_TRUE(std::equal(read.pixels().begin(), read.pixels().end(), d.bitmap.pixels().begin()));
}

// Colour-managed programs take the pixels as sRGB, as the theme's colours are, and the
// density as the scale's; every chunk's CRC is right, whoever wrote it.
TEST(Picture, ItsPngFileSaysSrgbAndTheDensityBeforeThePixels) {
    const Drawn d = drawPlain("int x;", defaultStyle, 1.0);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const std::vector<PngChunk> chunks = pngChunks(encodePng(d.bitmap, scale));
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        for (const PngChunk& chunk : chunks)
            EXPECT_TRUE(chunk.crcRight) << chunk.type;
        const auto find = [&](const char* type) {
            return std::ranges::find_if(chunks, [&](const PngChunk& c) { return c.type == type; });
        };
        const auto srgb = find("sRGB"), density = find("pHYs"), pixels = find("IDAT");
        ASSERT_NE(srgb, chunks.end());
        ASSERT_NE(density, chunks.end());
        ASSERT_NE(pixels, chunks.end());
        EXPECT_LT(srgb, pixels);
        EXPECT_LT(density, pixels);
        EXPECT_EQ(std::ranges::count_if(chunks, [](const PngChunk& c) { return c.type == "sRGB"; }),
                  1);
        ASSERT_EQ(srgb->data.size(), 1u);
        EXPECT_LE(srgb->data[0], 3); // a rendering intent
        ASSERT_EQ(density->data.size(), 9u);
        const auto perMetre = static_cast<std::uint32_t>(pixelsPerMetre(scale));
        const std::vector<std::uint8_t> bigEndian = {
            static_cast<std::uint8_t>(perMetre >> 24), static_cast<std::uint8_t>(perMetre >> 16),
            static_cast<std::uint8_t>(perMetre >> 8), static_cast<std::uint8_t>(perMetre)};
        EXPECT_TRUE(std::equal(bigEndian.begin(), bigEndian.end(), density->data.begin()));
        EXPECT_TRUE(std::equal(bigEndian.begin(), bigEndian.end(), density->data.begin() + 4));
        EXPECT_EQ(density->data[8], 1); // per metre
    }
}

TEST(Picture, EveryPixelIsOpaqueInTheBitmapAndInTheClipboardsForm) {
    const Drawn d = draw(cppSample, Language::Cpp, themeStyle(*findTheme("dark")));
    expectOpaque(d.bitmap);
    const std::vector<std::uint8_t> dib = packedDib(d.bitmap, 2.0);
    for (std::size_t at = dibHeaderSize + 3; at < dib.size(); at += 4)
        ASSERT_EQ(dib[at], 0xFF) << at;
}

TEST(Picture, TheMarginAllRoundIsThePageColour) {
    for (const ThemeIndex theme : {defaultTheme, *findTheme("dark")}) {
        const Style style = themeStyle(theme);
        const Drawn d = draw(cppSample, Language::Cpp, style);
        expectMarginInPageColour(d.bitmap, style, d.metrics);
    }
}

// For each element of a sample: pixels of its exact colour exist on every line that has the
// element, and lie only in the rows of such lines and near the cells of its characters.
void expectEachElementWhereItsTextIs(std::string_view sample, std::string_view map,
                                     Language language, ThemeIndex theme) {
    SCOPED_TRACE(themeTable[theme].name);
    const Style style = themeStyle(theme);
    const Drawn d = draw(sample, language, style);
    test::expectEachElementWhereItsTextIs(d.bitmap, elementsByLine(map), style, d.metrics);
}

TEST(Picture, EachElementOfTheCppSampleIsDrawnInItsColourWhereItsTextIs) {
    for (ThemeIndex theme = 0; theme < themeCount; ++theme)
        expectEachElementWhereItsTextIs(cppSample, cppSampleMap, Language::Cpp, theme);
}

TEST(Picture, EachElementOfTheDelphiSampleIsDrawnInItsColourWhereItsTextIs) {
    for (ThemeIndex theme = 0; theme < themeCount; ++theme)
        expectEachElementWhereItsTextIs(delphiSample, delphiSampleMap, Language::Delphi, theme);
}

TEST(Picture, WithLineNumbersTheRulesHoldForTheLinesMovedRight) {
    Style style = themeStyle(*findTheme("light"));
    style.look.lineNumbers = true;
    style.look.tabWidth = 4;
    expectPictureOf(draw(cppSample, Language::Cpp, style).bitmap, cppSample, cppSampleMap, style,
                    2.0);
}

TEST(Picture, BoldIsDrawnHeavierThanRegularForTheSameCharacters) {
    Style bold;
    bold[Element::Normal].bold = 1;
    const std::string text = "Numeric Bar(text) 0123";
    const Drawn regular = drawPlain(text);
    const Drawn heavy = drawPlain(text, bold);
    EXPECT_GT(totalInk(heavy.bitmap, 0xFFFFFF), totalInk(regular.bitmap, 0xFFFFFF) * 11 / 10);
}

// How far the ink of the picture's top rows lies right of that of its bottom rows, in
// pixels: the lean of the text (each quarter of the inked rows' weighted column).
double leanOf(const Bitmap& bitmap) {
    std::vector<int> inkedRows;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (inkOf(bitmap.pixel(x, y), pixelOf(0xFFFFFF)) > 0) {
                inkedRows.push_back(y);
                break;
            }
    if (inkedRows.size() < 4) return 0;
    const auto centreOf = [&](std::size_t first, std::size_t last) {
        double sum = 0, weight = 0;
        for (std::size_t r = first; r < last; ++r)
            for (int x = 0; x < bitmap.width(); ++x) {
                const int ink = inkOf(bitmap.pixel(x, inkedRows[r]), pixelOf(0xFFFFFF));
                sum += static_cast<double>(ink) * x;
                weight += ink;
            }
        return weight > 0 ? sum / weight : 0.0;
    };
    const std::size_t quarter = inkedRows.size() / 4;
    return centreOf(0, quarter) - centreOf(inkedRows.size() - quarter, inkedRows.size());
}

// A family of one regular face (the CJK font the set-up installs has no bold or italic):
// bold and italic are made from it, as they are for a fallback face of one style.
TEST(Picture, BoldAndItalicShowWhereTheFaceHasNeither) {
    struct Case {
        const char* font;
        std::string text;
    };
    const Case cases[] = {
        {"WenQuanYi Micro Hei Mono", "lIlIlI lIlIlI"},                       // the font itself
        {"Courier New", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"}, // a fallback face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        Style regular;
        regular.look.fontName = c.font;
        Style bold = regular, italic = regular;
        bold[Element::Normal].bold = 1;
        italic[Element::Normal].italic = 1;
        const Drawn upright = drawPlain(c.text, regular);
        const Drawn heavy = drawPlain(c.text, bold);
        const Drawn slanted = drawPlain(c.text, italic);
        EXPECT_GT(totalInk(heavy.bitmap, 0xFFFFFF), totalInk(upright.bitmap, 0xFFFFFF) * 11 / 10);
        // A slant of about a fifth: the top quarter's ink some pixels right of the bottom's.
        const double lean = leanOf(slanted.bitmap) - leanOf(upright.bitmap);
        EXPECT_GT(lean, upright.metrics.height * 0.08) << leanOf(upright.bitmap);
    }
}

// Smoothed at either scale, in greys only (no colour fringes): black text on white.
TEST(Picture, TextIsSmoothedInManyGreyLevelsWithoutColourAtEitherScale) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Bitmap b = drawPlain(cppSample, defaultStyle, scale).bitmap;
        std::vector<bool> greys(256);
        bool coloured = false;
        for (const std::uint32_t p : b.pixels()) {
            const std::uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            if (red == green && green == blue)
                greys[red] = true;
            else
                coloured = true;
        }
        EXPECT_GE(std::ranges::count(greys, true), 32);
        EXPECT_FALSE(coloured);
    }
}

// A tall picture may be drawn in parts: every line of the same text has the same pixels,
// wherever it falls, its descenders and underline included.
TEST(Picture, EveryLineOfTheSameTextIsDrawnAlikeDownATallPicture) {
    Style underlined;
    underlined[Element::Normal].underline = 1;
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += "gjpq|Mj{} \xE4\xBD\xA0\n";
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Drawn d = drawPlain(text, underlined, scale);
        const int pitch = d.metrics.height, margin = d.metrics.height;
        for (int line = 1; line < 60; ++line)
            for (int y = 0; y < pitch; ++y)
                for (int x = 0; x < d.bitmap.width(); ++x)
                    ASSERT_EQ(d.bitmap.pixel(x, margin + line * pitch + y),
                              d.bitmap.pixel(x, margin + y))
                        << "line " << line << " at " << x << ',' << y;
    }
}

TEST(Picture, AnUnderlineRunsUnderTheWholeRunInItsColourWithinItsLine) {
    Style underlined;
    underlined[Element::Normal].underline = 1;
    underlined[Element::Normal].color = clTeal;
    const std::string text = "int  x;"; // the spaces are underlined too
    const Drawn d = drawPlain(text, underlined);
    const int margin = d.metrics.height;
    const int width = static_cast<int>(text.size()) * d.metrics.advance;
    int underlineRows = 0;
    for (int y = margin; y < 2 * margin; ++y) {
        int x = margin;
        while (x < margin + width && d.bitmap.pixel(x, y) == pixelOf(clTeal))
            ++x;
        underlineRows += x >= margin + width - 1 ? 1 : 0;
    }
    EXPECT_GE(underlineRows, 1);
    EXPECT_LE(underlineRows, margin / 6);
    // Without the attribute no row is one stroke.
    underlined[Element::Normal].underline = 0;
    const Drawn plain = drawPlain(text, underlined);
    for (int y = margin; y < 2 * margin; ++y)
        EXPECT_NE(plain.bitmap.pixel(margin + width / 2, y), pixelOf(clTeal)) << y;
}

TEST(Picture, LineNumbersStandBeforeEachLineInTheirGrey) {
    Style numberedStyle;
    numberedStyle.look.lineNumbers = true;
    const Drawn numbered = draw(cppSample, Language::Cpp, numberedStyle);
    const Drawn plain = draw(cppSample, Language::Cpp);
    const int advance = numbered.metrics.advance, margin = numbered.metrics.height;
    // One digit and a space more on every line.
    EXPECT_NEAR(numbered.bitmap.width() - plain.bitmap.width(), 2 * advance, 2);
    const std::uint32_t grey = pixelOf(readableGrey(0xFFFFFF));
    for (int line = 0; line < 7; ++line) {
        bool found = false;
        for (int y = margin + line * margin; y < margin + (line + 1) * margin; ++y)
            for (int x = margin; x < margin + advance; ++x)
                found = found || numbered.bitmap.pixel(x, y) == grey;
        EXPECT_TRUE(found) << "line " << line + 1;
    }
}

// The rows of line `line` (from 0) of a picture with a margin of one line all round.
bool lineRowsAre(const Bitmap& bitmap, int line, int lineHeight, std::uint32_t bgr, int from,
                 int to) {
    for (int y = lineHeight * (line + 1); y < lineHeight * (line + 2); ++y)
        for (int x = from; x < to; ++x)
            if (bitmap.pixel(x, y) != pixelOf(bgr)) return false;
    return true;
}

TEST(Picture, HighlightedLinesStandOnABandAcrossThePictureAndKeepTheirText) {
    LineMarks marks;
    marks.highlighted = {{2, 2}, {4, 5}};
    marks.highlightColor = 0xB8F4FF;
    TokenList tokens;
    lexText(cppSample, Language::Cpp, tokens);
    const Bitmap plain = drawPicture(tokens, defaultStyle, 2.0);
    const Bitmap marked = drawPicture(tokens, defaultStyle, 2.0, marks);
    ASSERT_EQ(marked.width(), plain.width());
    ASSERT_EQ(marked.height(), plain.height());
    const int h = metricsOf(defaultStyle.look, 2.0).height;
    const int w = marked.width();
    for (int line = 0; line < 7; ++line) {
        SCOPED_TRACE(line + 1);
        const bool on = line == 1 || line == 3 || line == 4;
        // The band's ends (the margins) are its colour alone; elsewhere the page stays.
        EXPECT_EQ(lineRowsAre(marked, line, h, 0xB8F4FF, 0, h), on);
        EXPECT_EQ(lineRowsAre(marked, line, h, 0xB8F4FF, w - h, w), on);
        EXPECT_EQ(lineRowsAre(marked, line, h, 0xFFFFFF, 0, h), !on);
        // About the same ink of text on the band as on the page (the band is a little darker).
        long inkPlain = 0, inkMarked = 0;
        for (int y = h * (line + 1); y < h * (line + 2); ++y)
            for (int x = 0; x < w; ++x) {
                inkPlain += inkOf(plain.pixel(x, y), pixelOf(0xFFFFFF));
                inkMarked += inkOf(marked.pixel(x, y), pixelOf(on ? 0xB8F4FF : 0xFFFFFF));
            }
        EXPECT_NEAR(static_cast<double>(inkMarked), static_cast<double>(inkPlain),
                    0.2 * static_cast<double>(inkPlain) + 1);
    }
    EXPECT_TRUE(lineRowsAre(marked, -1, h, 0xFFFFFF, 0, w)) << "the top margin";
}

TEST(Picture, TheFirstLineNumberIsDrawnAndWidensTheNumbersAsTheyNeed) {
    Style numbered;
    numbered.look.lineNumbers = true;
    TokenList tokens;
    lexText("a\nb\nc\n", Language::Cpp, tokens);
    LineMarks from99;
    from99.firstLine = 99;
    const Bitmap one = drawPicture(tokens, numbered, 2.0);
    const Bitmap ninetyNine = drawPicture(tokens, numbered, 2.0, from99);
    const LineMetrics m = metricsOf(numbered.look, 2.0);
    // "99 " to "101 ": two digits more than "1 " to "3 ".
    EXPECT_NEAR(ninetyNine.width() - one.width(), 2 * m.advance, 2);
    // Its labels as the layout writes them.
    const PictureLayout layout = layoutOf(tokens, numbered, from99);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].runs[0].text, U" 99 ");
    EXPECT_EQ(layout.lines[2].runs[0].text, U"101 ");
    EXPECT_NO_THROW(checkPictureText("a\nb\nc\n", numbered, 2.0, from99));
}

Bitmap drawFramed(std::string_view text, const PictureFrame& frame, double scale = 2.0) {
    TokenList tokens;
    lexText(text, Language::Cpp, tokens);
    return drawPicture(tokens, defaultStyle, scale, noLineMarks, frame);
}

std::uint8_t alphaAt(const Bitmap& b, int x, int y) {
    return static_cast<std::uint8_t>(b.pixel(x, y) >> 24);
}

TEST(Picture, PaddingIsCellsOfPageAroundTheSameCode) {
    const LineMetrics m = metricsOf(defaultStyle.look, 2.0);
    const Bitmap plain = drawFramed(cppSample, noFrame);
    for (const int cells : {0, 1, 3}) {
        SCOPED_TRACE(cells);
        const Bitmap padded = drawFramed(cppSample, {.padding = cells});
        const int grow = 2 * (cells * m.advance - m.height);
        ASSERT_EQ(padded.width(), plain.width() + grow);
        ASSERT_EQ(padded.height(), plain.height() + grow);
        // The code's pixels as they were, moved by the change of margin.
        const int shift = m.height - cells * m.advance;
        for (int y = m.height; y < plain.height() - m.height; ++y)
            for (int x = m.height; x < plain.width() - m.height; x += 3)
                ASSERT_EQ(padded.pixel(x - shift, y - shift), plain.pixel(x, y)) << x << "," << y;
        EXPECT_TRUE(padded.isOpaque());
    }
}

TEST(Picture, TheWindowFrameHasTransparentCornersASoftShadowAndItsTitle) {
    const PictureFrame titled{FrameKind::Window, "Sample.cpp", std::nullopt};
    const PictureFrame untitled{FrameKind::Window, "", std::nullopt};
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const LineMetrics m = metricsOf(defaultStyle.look, scale);
        const WindowGeometry g = windowGeometry(scale, m);
        const Bitmap code = drawFramed(cppSample, noFrame, scale);
        const Bitmap framed = drawFramed(cppSample, titled, scale);
        ASSERT_EQ(framed.width(), code.width() + 2 * g.border);
        ASSERT_EQ(framed.height(), code.height() + g.titleBar + 2 * g.border);
        const int left = g.border, top = g.border;
        const int right = left + code.width() - 1, bottom = top + g.titleBar + code.height() - 1;
        // The backdrop's corners and the panel's own rounded corners let the backdrop through.
        EXPECT_EQ(alphaAt(framed, 0, 0), 0);
        EXPECT_EQ(alphaAt(framed, framed.width() - 1, 0), 0);
        for (const auto& [x, y] :
             {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_LT(alphaAt(framed, x, y), 255) << x << "," << y;
        // The code's page inside is opaque and as drawn.
        EXPECT_EQ(framed.pixel(left + code.width() / 2, top + g.titleBar + 2),
                  code.pixel(code.width() / 2, 2));
        // A shadow below the panel: darker towards it, fading out, black.
        const int x = left + code.width() / 2;
        const std::uint8_t near = alphaAt(framed, x, bottom + 1 + g.shadowDrop / 2);
        const std::uint8_t far = alphaAt(framed, x, framed.height() - 1);
        EXPECT_GT(near, 20);
        EXPECT_LT(near, 255);
        EXPECT_LT(far, near);
        EXPECT_EQ(framed.pixel(x, bottom + 1) & 0xFFFFFF, 0u);
        // Above the panel the shadow is lighter than below it (it falls down).
        EXPECT_LT(alphaAt(framed, x, top - 1 - g.shadowDrop / 2), near);
        // The title: ink in the middle of the bar that the untitled frame lacks.
        const Bitmap bare = drawFramed(cppSample, untitled, scale);
        const std::uint32_t bar = bare.pixel(left + code.width() / 2, top + g.titleBar / 2);
        long inkTitled = 0, inkBare = 0;
        for (int y = top; y < top + g.titleBar; ++y)
            for (int px = left + code.width() / 3; px < left + 2 * code.width() / 3; ++px) {
                inkTitled += inkOf(framed.pixel(px, y), bar);
                inkBare += inkOf(bare.pixel(px, y), bar);
            }
        EXPECT_GT(inkTitled, 20 * 255);
        EXPECT_EQ(inkBare, 0);
        // The clipboard's DIB lays it over white: every pixel opaque, the backdrop white.
        const std::vector<std::uint8_t> dib = packedDib(framed, scale);
        const std::uint8_t* first = dib.data() + dibHeaderSize; // the bottom row's first pixel
        EXPECT_EQ(first[0], 255);
        EXPECT_EQ(first[3], 255);
        // The PNG keeps the alpha: RGB with alpha, every pixel as drawn.
        const std::vector<std::uint8_t> png = encodePng(framed, scale);
        EXPECT_EQ(png[25], 6);
        const Bitmap read = decodePng(png);
        ASSERT_EQ(read.width(), framed.width());
        EXPECT_TRUE(std::ranges::equal(read.pixels(), framed.pixels()));
    }
}

TEST(Picture, AFrameCountsInTheLimits) {
    // A text whose plain picture fits, and whose framed picture would be too high.
    const LineMetrics m = metricsOf(defaultStyle.look, 1.0);
    const int lines = static_cast<int>(largestSide) / m.height - 2;
    std::string tall;
    for (int i = 0; i < lines; ++i)
        tall += "x\n";
    EXPECT_NO_THROW(drawFramed(tall, noFrame, 1.0));
    EXPECT_THROW(drawFramed(tall, {.kind = FrameKind::Window}, 1.0), PictureTooLarge);
    TokenList tokens;
    lexText(tall, Language::Cpp, tokens);
    EXPECT_THROW(
        measurePicture(tokens, defaultStyle, 1.0, noLineMarks, {.kind = FrameKind::Window}),
        PictureTooLarge);
}

// Each character drawn alone: the picture of its glyph.
std::vector<Bitmap> eachAlone(const std::vector<std::string>& characters) {
    std::vector<Bitmap> pictures;
    for (const std::string& c : characters)
        pictures.push_back(drawPlain(c).bitmap);
    return pictures;
}

bool samePicture(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

TEST(Picture, CharactersTheFontLacksComeFromAFallbackFontNotAsBoxes) {
    // Unassigned code points: no font has them, so each draws the same box or nothing.
    const std::vector<Bitmap> missing = eachAlone({"\xCD\xB8", "\xCD\xB9", "\xEF\xBF\xBF"});
    EXPECT_TRUE(samePicture(missing[0], missing[1]));
    EXPECT_TRUE(samePicture(missing[0], missing[2]));
    // CJK ideographs, Hangul and Cyrillic letters: each its own glyph, in the text's colour.
    const std::vector<Bitmap> drawn =
        eachAlone({"\xE4\xBD\xA0", "\xE5\xA5\xBD", "\xE4\xB8\x96", "\xED\x95\x9C", "\xEA\xB8\x80",
                   "\xD0\x96", "\xD1\x8F"});
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FALSE(samePicture(drawn[i], missing[0])) << i;
        const auto pixels = drawn[i].pixels();
        EXPECT_NE(std::find(pixels.begin(), pixels.end(), pixelOf(0x000000)), pixels.end()) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(samePicture(drawn[i], drawn[j])) << i << " and " << j;
    }
}

TEST(Picture, TooManyLinesOrTooLongALineMakesNoPictureAndSaysWhy) {
    const std::string tall = std::string(2000, '\n') + "x";
    const std::string wide(2000, 'x');
    for (const std::string* text : {&tall, &wide}) {
        try {
            drawPlain(*text);
            ADD_FAILURE() << "a picture was made";
        } catch (const PictureTooLarge& e) {
            EXPECT_NE(std::string(e.what()).find("at most 16384 pixels"), std::string::npos)
                << e.what();
            EXPECT_GT(std::max(e.width(), e.height()), largestSide);
        }
    }
    // Each side within its limit, the pixels together too many (about 750 by 290 cells).
    std::string manyPixels;
    for (int i = 0; i < 300; ++i)
        manyPixels += std::string(750, 'x') + '\n';
    EXPECT_THROW(drawPlain(manyPixels), PictureTooLarge);
}

// Blanks at the ends of lines and blank lines at the end take no room: the picture is the
// same, byte for byte, and its size checks agree.
TEST(Picture, TrailingBlanksAndBlankLinesChangeNothing) {
    Style numbered;
    numbered.look.lineNumbers = true;
    for (const Style* style : {&defaultStyle, static_cast<const Style*>(&numbered)}) {
        const std::string plain = "int x;\n  y = 2; // c\n\nz;";
        const Bitmap expected = draw(plain, Language::Cpp, *style).bitmap;
        for (const char* padded : {"int x;   \n  y = 2; // c\t \n  \nz;\n\n",
                                   "int x; \t\n  y = 2; // c \n\nz;  \r\n \r\n\t\n"}) {
            SCOPED_TRACE(padded);
            const Bitmap drawn = draw(padded, Language::Cpp, *style).bitmap;
            ASSERT_EQ(drawn.width(), expected.width());
            ASSERT_EQ(drawn.height(), expected.height());
            EXPECT_TRUE(std::ranges::equal(drawn.pixels(), expected.pixels()));
            EXPECT_NO_THROW(checkPictureText(padded, *style, 2.0));
        }
    }
    // A line as wide as the limit allows still fits with blanks after it.
    const std::string wide(200, 'x');
    EXPECT_NO_THROW(checkPictureText(wide + std::string(3000, ' ') + "\n\n", defaultStyle, 1.0));
}

TEST(Picture, AnEmptyOrBlankTextHasNothingToDraw) {
    for (const char* blank : {"", " ", "\n\n", " \t\r\n  \r\n\f", "\x7f"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        EXPECT_THROW(drawPlain(blank), NothingToDraw);
        EXPECT_THROW(checkPictureText(blank, defaultStyle, 2.0), NothingToDraw);
        try {
            drawPlain(blank);
        } catch (const NothingToDraw& e) {
            EXPECT_STREQ(e.what(), "nothing to draw: the text is empty or blank");
        }
    }
}

TEST(Picture, MeasuringGivesTheSizeOfTheDrawingAndRefusesAsDrawingDoes) {
    TokenList tokens;
    lexText(delphiSample, Language::Delphi, tokens);
    const PictureLayout layout = layoutOf(tokens, defaultStyle);
    for (const double scale : {1.0, 2.0}) {
        const Bitmap drawn = drawPicture(layout, scale);
        EXPECT_EQ(measurePicture(layout, scale), (PictureSize{drawn.width(), drawn.height()}));
    }
    TokenList tall;
    tall.append(Element::Normal, std::string(2000, '\n') + "x");
    EXPECT_THROW(measurePicture(layoutOf(tall, defaultStyle), 1.0), PictureTooLarge);
}

// Whether the picture of the text is refused by the check on its text alone, and by the
// measure of its layout; the check's reason, where it gives one.
struct Verdicts {
    bool byText = false;
    bool byLayout = false;
    std::string reason;
    std::string layoutReason;
};

Verdicts verdictsOn(const std::string& text, const Style& style, double scale) {
    Verdicts verdicts;
    try {
        checkPictureText(text, style, scale);
    } catch (const PictureTooLarge& e) {
        verdicts.byText = true;
        verdicts.reason = e.what();
    }
    TokenList tokens;
    tokens.append(Element::Normal, text);
    try {
        measurePicture(layoutOf(tokens, style), scale);
    } catch (const PictureTooLarge& e) {
        verdicts.byLayout = true;
        verdicts.layoutReason = e.what();
    }
    return verdicts;
}

// The word before the reason's semicolon: which limit the picture passes.
std::string limitOf(const std::string& reason) {
    const std::size_t end = reason.find(';');
    const std::size_t start = reason.rfind(' ', end);
    return end == std::string::npos ? reason : reason.substr(start + 1, end - start - 1);
}

std::string repeated(std::string_view unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// A line of `cells` cells: tabs from a tab stop (to the next one), control characters and
// plain characters, a plain one last. `tabWidth` is the look's, 0 where tabs are kept.
std::string lineOfCells(std::size_t cells, int tabWidth) {
    const std::size_t stop = tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : 4;
    // "a\x01\t": two cells, then the tab to the next stop.
    // Plain characters last, as blanks at the end of a line take no room.
    const std::size_t tabs = cells % stop == 0 && cells > 0 ? cells / stop - 1 : cells / stop;
    std::string line = repeated("a\x01\t", tabs);
    line += std::string(cells - tabs * stop, 'x');
    return line;
}

TEST(Picture, TheCheckOnTheTextRefusesExactlyWhatTheLayoutRefusesAtEachLimit) {
    for (const double scale : {1.0, 2.0}) {
        for (const bool lineNumbers : {false, true}) {
            for (const int tabWidth : {0, 3}) {
                Style style;
                style.look.lineNumbers = lineNumbers;
                style.look.tabWidth = tabWidth;
                const LineMetrics metrics = metricsOf(style.look, scale);
                const std::size_t height = static_cast<std::size_t>(metrics.height);
                const std::size_t advance = static_cast<std::size_t>(metrics.advance);
                // The number and its space before each of a text's lines.
                const auto numberCells = [&](std::size_t lines) {
                    return lineNumbers ? LineNumberLabels(lines).size() : 0;
                };
                const auto cellsWithin = [&](std::size_t pixels, std::size_t lines) {
                    return (pixels - 2 * height) / advance - numberCells(lines);
                };
                // Lines that fit the height, with CR, LF and CR LF ends; a character after a
                // lone CR and the LF after it make a line of their own.
                const std::size_t tallest = static_cast<std::size_t>(largestSide) / height - 2;
                const std::string crAndLf =
                    repeated("a\r\xC3\xA9\n", tallest / 2) + (tallest % 2 != 0 ? "\r" : "");
                // A line that fits the width; then, below short lines, one as wide as fits
                // the pixels of a picture about half the largest side high.
                const std::size_t widest = cellsWithin(static_cast<std::size_t>(largestSide), 1);
                const std::size_t lines = tallest / 2;
                const std::size_t areaWidth = cellsWithin(
                    static_cast<std::size_t>(mostPixels) / ((lines + 2) * height), lines);
                const std::string shortLines = repeated("\t\n", lines - 1);
                struct Case {
                    std::string name;
                    std::string fits;
                    std::string passes;
                };
                const Case cases[] = {
                    {"lines", repeated("\tx\r\n", tallest), repeated("\tx\r\n", tallest + 1)},
                    {"lines by CR and LF", crAndLf, crAndLf + "x"},
                    {"one line's cells", lineOfCells(widest, tabWidth),
                     lineOfCells(widest + 1, tabWidth)},
                    // Two cells for each wide character, none for a mark, as a terminal.
                    {"one line of wide characters", repeated("\xE4\xB8\xAD", widest / 2),
                     repeated("\xE4\xB8\xAD", widest / 2 + 1)},
                    {"one line of marked letters", repeated("e\xCC\x81", widest),
                     repeated("e\xCC\x81", widest + 1)},
                    {"the pixels of the widest line",
                     shortLines + lineOfCells(areaWidth, tabWidth) + "\n",
                     shortLines + lineOfCells(areaWidth + 1, tabWidth) + "\n"},
                };
                for (const Case& c : cases) {
                    SCOPED_TRACE(c.name + " at scale " + std::to_string(scale) +
                                 (lineNumbers ? ", numbered" : "") + ", tab width " +
                                 std::to_string(tabWidth));
                    const Verdicts fits = verdictsOn(c.fits, style, scale);
                    EXPECT_FALSE(fits.byLayout) << fits.layoutReason;
                    EXPECT_FALSE(fits.byText) << fits.reason;
                    const Verdicts passes = verdictsOn(c.passes, style, scale);
                    EXPECT_TRUE(passes.byLayout);
                    EXPECT_TRUE(passes.byText);
                    // For the same limit: "wide", "high", or both sides' "pixels".
                    EXPECT_EQ(limitOf(passes.reason), limitOf(passes.layoutReason))
                        << passes.reason;
                }
            }
        }
    }
}

TEST(Picture, TheCheckOnTheTextRefusesNoTextWhoseLayoutFitsWhateverItsCharacters) {
    // Characters whose width the check cannot know before they are shaped, wider ones, and
    // bytes that make no character: the layout decides on what the check lets through.
    const std::string unit = "\xE4\xBD\xA0\xF0\x9F\x98\x80\xCC\x81\xD9\x84\xD8\xA7\xFF\xE4\xBD";
    for (const double scale : {1.0, 2.0}) {
        for (const std::size_t count : {10u, 100u, 400u, 1000u}) {
            const std::string text =
                repeated(unit, count) + "\n" + repeated("\t\xE2\x80\x8B\n", 30);
            const Verdicts verdicts = verdictsOn(text, defaultStyle, scale);
            SCOPED_TRACE(std::to_string(count) + " at scale " + std::to_string(scale));
            EXPECT_TRUE(!verdicts.byText || verdicts.byLayout) << verdicts.reason;
        }
    }
}

TEST(Picture, ScaleTwoDoublesTheSizeWithinRounding) {
    const Drawn one = draw(cppSample, Language::Cpp, defaultStyle, 1.0);
    const Drawn two = draw(cppSample, Language::Cpp, defaultStyle, 2.0);
    // Each line's height and each character's advance round to whole pixels.
    const int lines = 7 + 2, columns = static_cast<int>(longestLine(cppSample)) + 2;
    EXPECT_NEAR(two.bitmap.height(), 2 * one.bitmap.height(), lines);
    EXPECT_NEAR(two.bitmap.width(), 2 * one.bitmap.width(), columns);
    EXPECT_THROW(drawPlain("x", defaultStyle, 0.0), std::invalid_argument);
}

} // namespace
} // namespace tintwell::picture
