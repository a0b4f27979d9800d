// Drawing a laid-out picture: the platform's text renderer measures and draws runs; the
// geometry around them (margins, line boxes, the size and its limits) is the same on every
// platform.
#pragma once

#include "Bitmap.h"
#include "Geometry.h"
#include "Layout.h"
#include "core/CellWidth.h"

#include <memory>
#include <string>
#include <string_view>

namespace tintwell::picture {

struct LineMetrics {
    int height = 0;  // from one line's top to the next's
    int advance = 0; // of a space in the font
};

// Bold and italic: the four faces of a font a painter draws with.
struct FaceStyle {
    bool bold = false;
    bool italic = false;

    int index() const { return (bold ? 1 : 0) + (italic ? 2 : 0); }
};
inline constexpr int faceStyleCount = 4;

// A character of the scripts that a code font draws one glyph for, on its own and at its own
// advance: Latin, Greek and Cyrillic without combining marks. Every other character is shaped
// with those around it and set in the grid of cells (cellWidth() of the space's advance each),
// centred, and made smaller where its glyph is wider than its cells.
constexpr bool drawnAlone(char32_t c) {
    return c < 0x300 || (c >= 0x370 && c < 0x530 && !(c >= 0x483 && c <= 0x489));
}

// One font, at one pixel size, in the four combinations of bold and italic, with faces to
// fall back on for characters it lacks. Greyscale antialiasing.
class TextPainter {
public:
    TextPainter() = default;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    virtual ~TextPainter() = default;

    virtual LineMetrics lineMetrics() const = 0;
    // The run's width in pixels, as draw() will advance.
    virtual int measure(const TextRun& run) = 0;
    // The least width a character drawn alone adds to any run of the face it stands in: what
    // a line measures at least before its runs are made. Here printable ASCII as measured
    // alone (shaping neither joins nor narrows it in a code font) and 0 for anything else.
    virtual int leastAdvance(char32_t character, FaceStyle face);
    // The width of one cell of the grid that every other character is set in.
    virtual int cellAdvance() const { return lineMetrics().advance; }
    // A page of this size and colour (0x00BBGGRR) to draw on.
    virtual void begin(int width, int height, std::uint32_t page) = 0;
    // Draws the run (its underline too) with its line box's top at `top`; returns its width.
    virtual int draw(const TextRun& run, int x, int top) = 0;
    // The page as drawn, every pixel opaque.
    virtual Bitmap finish() = 0;
};

// The platform's painter: FreeType with fontconfig, or GDI with Uniscribe. `pixelSize` is
// the font's em height in pixels.
std::unique_ptr<TextPainter> makeTextPainter(const std::string& fontName, double pixelSize);

// The size of a layout's picture: a margin of one line's height on every side around the
// lines. Throws PictureTooLarge as soon as it would exceed the limits, before the rest of a
// long text is measured.
PictureSize measureLayout(const PictureLayout& layout, TextPainter& painter);

// Throws PictureTooLarge where the picture of the text, laid out in the style (its faces, tab
// width and line numbers), would exceed the limits whatever the elements of its tokens: from
// its line count and each line's least width, in one pass over the text that keeps nothing
// of it. Refuses no text whose layout measureLayout() takes, and for text of the usual
// characters exactly the texts it refuses.
void checkTextSize(std::string_view text, const Style& style, TextPainter& painter,
                   const LineMarks& marks = noLineMarks);

// The picture of a layout. Throws PictureTooLarge, before any pixel is drawn, when it would
// exceed the limits.
Bitmap drawLayout(const PictureLayout& layout, TextPainter& painter);

} // namespace tintwell::picture
