// What every picture of code must show, as checks that the picture tests, the converter's
// tests and the tray program's tests share: the size from the lines and the font, the page
// around the code, each element's colour where its text is, opaque pixels. The font's
// metrics come from this process's own painter, which draws as the program's does.
#pragma once

#include "core/Element.h"
#include "core/Style.h"
#include "picture/Bitmap.h"
#include "picture/TextPainter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::picture::test {

// The elements of each line's characters, from a letter map (one letter of "NK#C/P" per
// character, CR LF line ends, as lexers/Sample.h holds them).
using ElementLines = std::vector<std::vector<Element>>;
ElementLines elementsByLine(std::string_view map);

// The characters of the text's longest line (ASCII text, LF line ends).
std::size_t longestLine(std::string_view text);

// The metrics of the look's font at a scale, as a painter of this platform has them.
LineMetrics metricsOf(const Look& look, double scale);

// The colour the style gives an element's text (0x00BBGGRR), page and all.
std::uint32_t colorOf(const Style& style, Element element);

// Distance of a pixel from the page's colour, summed over its channels: how much ink it has.
int inkOf(std::uint32_t pixel, std::uint32_t pagePixel);
long totalInk(const Bitmap& bitmap, std::uint32_t pageBgr);

// The picture is one line's height of margin on every side around `lines` lines of at most
// `columns` characters: its height exactly, its width within two pixels.
void expectSizeOf(const Bitmap& bitmap, std::size_t lines, std::size_t columns,
                  const LineMetrics& metrics);
// The margin all round (less what glyphs may reach into it) is the page's colour.
void expectMarginInPageColour(const Bitmap& bitmap, const Style& style, const LineMetrics& metrics);
// For each element whose colour no other element shares: pixels of exactly its colour on
// every line that has the element, and only in the rows of such lines and near its
// characters' cells.
void expectEachElementWhereItsTextIs(const Bitmap& bitmap, const ElementLines& lines,
                                     const Style& style, const LineMetrics& metrics);
void expectOpaque(const Bitmap& bitmap);

// All of the above for the picture of a text with its letter map, drawn at `scale`.
void expectPictureOf(const Bitmap& bitmap, std::string_view text, std::string_view map,
                     const Style& style, double scale);

// Reads a PNG file back into pixels with the platform's own decoder (libpng, or the imaging
// component on Windows), as other programs see the file. Throws std::runtime_error when the
// bytes are not a PNG file the decoder reads.
Bitmap decodePng(const std::vector<std::uint8_t>& png);

// A PNG file's chunks in their order, each with its data and whether its CRC is right.
// Throws std::runtime_error where the bytes after the signature are not whole chunks.
struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
    bool crcRight = false;
};
std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png);

} // namespace tintwell::picture::test
