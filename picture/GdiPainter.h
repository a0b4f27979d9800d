// The painter on Windows: GDI draws antialiased (greyscale) text into a 32-bit DIB section at
// twice the picture's density, averaged down, and Uniscribe picks fallback fonts for the
// characters the font lacks. GDI smooths small text little or not at all (a font's own table
// may ask for none) and in 16 grey levels at most: drawn larger and averaged, every size
// gets the smooth edges a large one has.
#pragma once

#include "TextPainter.h"
#include "core/Owned.h"

#include <array>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::picture {

class GdiPainter final : public TextPainter {
public:
    GdiPainter(const std::string& fontName, double pixelSize);
    ~GdiPainter() override;

    LineMetrics lineMetrics() const override { return metrics_; }
    int measure(const TextRun& run) override;
    // Whole pixels of the picture, never more than a cell of the drawing adds.
    int cellAdvance() const override;
    void begin(int width, int height, std::uint32_t page) override;
    int draw(const TextRun& run, int x, int top) override;
    Bitmap finish() override;

private:
    using DcPtr = Owned<HDC, DeleteDC>;
    using FontPtr = Owned<HFONT, DeleteObject>;
    using BitmapPtr = Owned<HBITMAP, DeleteObject>;

    // A run as draw() was given it, drawn when the page is finished.
    struct PlacedRun {
        TextRun run;
        int x = 0;
        int top = 0;
    };

    // A part of a run drawn by one call of Uniscribe, `width` of the drawing's pixels wide.
    struct Piece {
        std::wstring text;
        int width = 0;
        bool centred = false; // in its cells; else at its own advance
    };

    FontPtr makeFont(int height, FaceStyle style) const;
    HFONT fontFor(FaceStyle style);
    // Centred in its cells, and in a smaller font where it is wider than they are.
    void drawPiece(const Piece& piece, FaceStyle style, int x, int baseline);
    // The run's parts from left to right, measured in the run's font.
    std::vector<Piece> piecesOf(const TextRun& run);
    // Measured in the drawing's pixels.
    int measureLarge(const TextRun& run);
    // The page's rows from `first`, `count` of them, drawn large and averaged into `page`.
    void drawBand(int first, int count, Bitmap& page);
    void makeBand(int width, int rows);

    std::wstring fontName_;
    int height_; // the drawing font's em height in pixels, negative as CreateFont takes it
    DcPtr dc_;
    std::array<FontPtr, faceStyleCount> fonts_; // by FaceStyle::index(), made when needed
    BitmapPtr dib_;                             // one band of the page, drawn large
    void* bits_ = nullptr;                      // the DIB section's pixels, top-down
    int bandWidth_ = 0, bandRows_ = 0;
    int width_ = 0, rows_ = 0; // the page
    std::uint32_t page_ = 0;
    std::vector<PlacedRun> runs_;
    // What the memory DC held before: put back before the fonts and the DIB are deleted.
    HGDIOBJ originalFont_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    LineMetrics metrics_;
    int ascent_ = 0;            // in the drawing's pixels
    int cellLarge_ = 0;         // the space's advance, one cell of the grid, likewise
    int underlinePosition_ = 0; // below the baseline, in the drawing's pixels
    int underlineThickness_ = 1;
};

} // namespace tintwell::picture
