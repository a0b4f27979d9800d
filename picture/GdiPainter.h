// The painter on Windows: GDI draws antialiased (greyscale) text into a 32-bit DIB section,
// and Uniscribe picks fallback fonts for the characters the font lacks.
#pragma once

#include "TextPainter.h"
#include "core/Owned.h"

#include <array>
#include <string>
#include <windows.h>

namespace tintwell::picture {

class GdiPainter final : public TextPainter {
public:
    GdiPainter(const std::string& fontName, double pixelSize);
    ~GdiPainter() override;

    LineMetrics lineMetrics() const override { return metrics_; }
    int measure(const TextRun& run) override;
    void begin(int width, int height, std::uint32_t page) override;
    int draw(const TextRun& run, int x, int top) override;
    Bitmap finish() override;

private:
    using DcPtr = Owned<HDC, DeleteDC>;
    using FontPtr = Owned<HFONT, DeleteObject>;
    using BitmapPtr = Owned<HBITMAP, DeleteObject>;

    HFONT fontFor(FaceStyle style);
    void select(HGDIOBJ object);

    std::wstring fontName_;
    int height_; // the font's em height in pixels, negative as CreateFont takes it
    DcPtr dc_;
    std::array<FontPtr, faceStyleCount> fonts_; // by FaceStyle::index(), made when needed
    BitmapPtr dib_;
    void* bits_ = nullptr; // the DIB section's pixels, top-down
    int width_ = 0, rows_ = 0;
    // What the memory DC held before: put back before the fonts and the DIB are deleted.
    HGDIOBJ originalFont_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    LineMetrics metrics_;
    int ascent_ = 0;
    int underlinePosition_ = 0; // below the baseline
    int underlineThickness_ = 1;
};

} // namespace tintwell::picture
