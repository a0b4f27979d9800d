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
    const std::string tall(2000, '\n');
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

TEST(Picture, MeasuringGivesTheSizeOfTheDrawingAndRefusesAsDrawingDoes) {
    TokenList tokens;
    lexText(delphiSample, Language::Delphi, tokens);
    const PictureLayout layout = layoutOf(tokens, defaultStyle);
    for (const double scale : {1.0, 2.0}) {
        const Bitmap drawn = drawPicture(layout, scale);
        EXPECT_EQ(measurePicture(layout, scale), (PictureSize{drawn.width(), drawn.height()}));
    }
    TokenList tall;
    tall.append(Element::Normal, std::string(2000, '\n'));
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
// plain characters. `tabWidth` is the look's, 0 where tabs are kept.
std::string lineOfCells(std::size_t cells, int tabWidth) {
    const std::size_t stop = tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : 4;
    // "a\x01\t": two cells, then the tab to the next stop.
    std::string line = repeated("a\x01\t", cells / stop);
    line += std::string(cells % stop, 'x');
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
                    {"lines by CR and LF", crAndLf, crAndLf + "\r"},
                    {"one line's cells", lineOfCells(widest, tabWidth),
                     lineOfCells(widest + 1, tabWidth)},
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
