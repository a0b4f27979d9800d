/*
 * Works out from a text, its letter map and a style what a picture must show, and checks a
 * bitmap's pixels against it. expectPictureOf runs the checks together: it splits the map into
 * lines, puts cells for line numbers before them and passes them on with the font's metrics. The
 * checks share one grid: a margin of one line's height, rows of metrics.height and cells of
 * metrics.advance. Style colours are 0x00BBGGRR, so pixelOf converts them before they meet a
 * bitmap's pixels. The PNG functions stand apart and check a file's chunks with a CRC of their
 * own.
 */
#include "PictureRules.h"

#include "picture/Geometry.h"
#include "picture/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tintwell::picture::test {

ElementLines elementsByLine(std::string_view map) {
    ElementLines lines(1);
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map.substr(i, 2) == "\r\n") {
            lines.emplace_back();
            ++i;
            continue;
        }
        // A letter of no element counts as Normal, so the characters after it keep their columns.
        lines.back().push_back(elementOfLetter(map[i]).value_or(Element::Normal));
    }
    // The map must end in CR LF: with lines NN and K, each ended, the empty third line is dropped
    // here; without the last line end the K line would go instead.
    lines.pop_back(); // after the last line end
    return lines;
}

std::size_t longestLine(std::string_view text) {
    std::size_t longest = 0, length = 0;
    for (const char c : text) {
        length = c == '\n' ? 0 : length + 1;
        longest = std::max(longest, length);
    }
    return longest;
}

LineMetrics metricsOf(const Look& look, double scale) {
    return makeTextPainter(look.fontName, fontPixelSize(look.halfPoints, scale))->lineMetrics();
}

std::uint32_t colorOf(const Style& style, Element element) {
    LayoutBuilder builder(style);
    builder.take(element, "x");
    return builder.finish().lines[0].runs[0].style.color;
}

int inkOf(std::uint32_t pixel, std::uint32_t pagePixel) {
    // Alpha is left out, so black on white gives 3 * 255 = 765. Absolute differences keep a rising
    // channel from cancelling a falling one.
    int ink = 0;
    for (int shift = 0; shift < 24; shift += 8)
        ink += std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                        static_cast<int>((pagePixel >> shift) & 0xFF));
    return ink;
}

long totalInk(const Bitmap& bitmap, std::uint32_t pageBgr) {
    long ink = 0;
    for (const std::uint32_t p : bitmap.pixels())
        ink += inkOf(p, pixelOf(pageBgr));
    return ink;
}

void expectSizeOf(const Bitmap& bitmap, std::size_t lines, std::size_t columns,
                  const LineMetrics& metrics) {
    // With rows of 20 and an advance of 10, 7 lines of 30 characters give a height of 40 + 140 =
    // 180 and a width of 40 + 300 = 340.
    const int margin = metrics.height;
    EXPECT_EQ(bitmap.height(), 2 * margin + static_cast<int>(lines) * metrics.height);
    EXPECT_NEAR(bitmap.width(), 2 * margin + static_cast<int>(columns) * metrics.advance, 2);
}

void expectMarginInPageColour(const Bitmap& bitmap, const Style& style,
                              const LineMetrics& metrics) {
    const std::uint32_t page = pixelOf(pageColor(style.look));
    // Glyphs reach out of their cells by less than half the margin, even slanted ones.
    const int band = metrics.height / 2;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool inBand =
                x < band || y < band || x >= bitmap.width() - band || y >= bitmap.height() - band;
            if (inBand) {
                // ASSERT leaves this function at the first wrong pixel instead of reporting
                // thousands; the caller still goes on to its next check.
                ASSERT_EQ(bitmap.pixel(x, y), page) << x << ',' << y;
            }
        }
}

namespace {

// Whether `color` lies, within rounding, between `ink` and `page`: an edge pixel of ink
// smoothed onto the page may then have it exactly.
bool onBlend(std::uint32_t color, std::uint32_t ink, std::uint32_t page) {
    for (int step = 1; step < 256; ++step) {
        bool near = true;
        for (int shift = 0; shift < 24 && near; shift += 8) {
            const int c = static_cast<int>((color >> shift) & 0xFF);
            const int i = static_cast<int>((ink >> shift) & 0xFF);
            const int p = static_cast<int>((page >> shift) & 0xFF);
            // All three channels must fit at the same step. Black ink on a white page gives 255 -
            // 127 = 128 at step 127, so a grey of 128 counts as its blend. A colour equal to the
            // page fits at step 1, where a channel moves by at most one.
            near = std::abs(p + (i - p) * step / 255 - c) <= 2;
        }
        if (near) return true;
    }
    return false;
}

bool colorShared(const Style& style, Element element) {
    const std::uint32_t color = colorOf(style, element);
    const std::uint32_t page = pageColor(style.look);
    for (int other = 0; other < elementCount; ++other) {
        if (elementFromInt(other) == element) continue;
        const std::uint32_t ink = colorOf(style, elementFromInt(other));
        if (ink == color || onBlend(color, ink, page)) return true;
    }
    return false;
}

// Whether the pixel at x lies in or next to the cell of a character of the element.
bool nearCellOf(const std::vector<Element>& characters, Element element, int x,
                const LineMetrics& metrics) {
    // With a margin of 20 and an advance of 10, character 3 covers x from 50 to 59 but is accepted
    // from 45 to 64: x = 62 gives cells 3 and 4. A cell past the line's end belongs to no element.
    const int margin = metrics.height, advance = metrics.advance;
    // The character cells, widened by half a cell for slanted and heavy glyphs.
    for (const int c : {(x - margin - advance / 2) / advance, (x - margin + advance / 2) / advance})
        if (c >= 0 && c < static_cast<int>(characters.size()) &&
            characters[static_cast<std::size_t>(c)] == element)
            return true;
    return false;
}

} // namespace

void expectEachElementWhereItsTextIs(const Bitmap& bitmap, const ElementLines& lines,
                                     const Style& style, const LineMetrics& metrics) {
    const int margin = metrics.height, lineHeight = metrics.height;
    for (int e = 0; e < elementCount; ++e) {
        const Element element = elementFromInt(e);
        // An element that shares its colour with another cannot be told apart by it.
        if (colorShared(style, element)) continue;
        const std::uint32_t pixel = pixelOf(colorOf(style, element));
        std::vector<bool> found(lines.size(), false);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                if (bitmap.pixel(x, y) != pixel) continue;
                const int line = (y - margin) / lineHeight;
                ASSERT_TRUE(y >= margin && line < static_cast<int>(lines.size()))
                    << "element " << e << " at " << x << ',' << y << " outside the lines";
                ASSERT_TRUE(nearCellOf(lines[static_cast<std::size_t>(line)], element, x, metrics))
                    << "element " << e << " at " << x << ',' << y
                    << " outside its characters on line " << line + 1;
                found[static_cast<std::size_t>(line)] = true;
            }
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const bool has = std::ranges::find(lines[line], element) != lines[line].end();
            // The assertion above already ties a found pixel to a character of the element, so
            // this catches text that left no pixel of its full colour. Blanks count in the map: an
            // element needs visible ink on each line that has it.
            EXPECT_EQ(found[line], has) << "element " << e << " on line " << line + 1;
        }
    }
}

void expectOpaque(const Bitmap& bitmap) {
    for (const std::uint32_t p : bitmap.pixels())
        ASSERT_EQ(p >> 24, 0xFFu);
}

void expectPictureOf(const Bitmap& bitmap, std::string_view text, std::string_view map,
                     const Style& style, double scale) {
    const LineMetrics metrics = metricsOf(style.look, scale);
    ElementLines lines = elementsByLine(map);
    // Line numbers take the widest number's digits and a space before every line, in cells
    // of no element.
    const std::size_t numbers =
        style.look.lineNumbers ? std::to_string(lines.size()).size() + 1 : 0;
    for (std::vector<Element>& line : lines)
        line.insert(line.begin(), numbers, Element::Unclassified);
    // A tab counts as one character here but may take several cells in the picture, so the longest
    // line must not hold one.
    expectSizeOf(bitmap, lines.size(), numbers + longestLine(text), metrics);
    expectMarginInPageColour(bitmap, style, metrics);
    expectEachElementWhereItsTextIs(bitmap, lines, style, metrics);
    expectOpaque(bitmap);
}

namespace {

// The CRC-32 of PNG chunks (and zlib), bit by bit: a reference to check the encoders'.
std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t size) {
    // Bits go in lowest first, so the register shifts right and the polynomial is written
    // reversed.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0);
    }
    return ~crc;
}

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Each byte is widened to unsigned before its shift; as a signed int, one from 0x80 up would
    // reach the sign bit. The caller makes sure that four bytes are there.
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

} // namespace

std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png) {
    std::vector<PngChunk> chunks;
    std::size_t at = 8; // the signature
    while (at < png.size()) {
        // Length, type and CRC take four bytes each, so no chunk is shorter than 12. This test
        // also keeps the subtraction in the next one from wrapping round.
        if (png.size() - at < 12) throw std::runtime_error("a PNG chunk is cut short");
        const std::uint32_t length = bigEndianAt(png, at);
        if (png.size() - at - 12 < length) throw std::runtime_error("a PNG chunk is cut short");
        PngChunk chunk;
        chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const auto data = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
        chunk.data.assign(data, data + length);
        // The CRC covers type and data but not the length field, and stands right after the data.
        chunk.crcRight =
            crcOf(png.data() + at + 4, length + 4) == bigEndianAt(png, at + 8 + length);
        chunks.push_back(std::move(chunk));
        // An IHDR chunk at 8 with 13 bytes of data leads to 8 + 12 + 13 = 33, where the next
        // length field starts.
        at += 12 + length;
    }
    return chunks;
}

} // namespace tintwell::picture::test
