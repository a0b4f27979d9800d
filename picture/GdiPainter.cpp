/*
 * Draws text with GDI into a 32-bit bitmap in memory and hands its pixels over as a Bitmap. The
 * constructor selects the regular font and takes the line metrics from it, so measuring works
 * before begin. Drawing needs begin first, which makes the pixels that draw paints on and finish
 * copies out. Measuring and drawing both select their font into one shared device context and
 * shape the text through ShapedRun, so a run is drawn as wide as it was measured.
 */
#include "GdiPainter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <usp10.h>
#include <vector>

namespace tintwell::picture {
namespace {

// The length is passed explicitly, so no terminator is counted or written. An empty string gives
// length 0 and stays empty.
std::wstring wideOf(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::wstring utf16Of(const std::u32string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
        // upper bits 0x3D give 0xD83D and whose lower ten, 0x200, give 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

// A run shaped by Uniscribe, its fonts chosen with fallback: freed on every way out.
class ShapedRun {
public:
    ShapedRun(HDC dc, const std::u32string& text) {
        const std::wstring wide = utf16Of(text);
        const int length = static_cast<int>(wide.size());
        // Uniscribe needs at least one character. An empty run keeps analysis_ null, which the
        // other members test for, so it has width 0 and draws nothing.
        if (length == 0) return;
        // The glyph buffer Uniscribe's documentation recommends.
        const int glyphs = length * 3 / 2 + 16;
        if (FAILED(ScriptStringAnalyse(dc, wide.data(), length, glyphs, -1,
                                       SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, &analysis_)))
            throw std::runtime_error("Uniscribe could not lay out a line of the picture");
    }
    ShapedRun(const ShapedRun&) = delete;
    ShapedRun& operator=(const ShapedRun&) = delete;
    ~ShapedRun() {
        if (analysis_) ScriptStringFree(&analysis_);
    }

    int width() const {
        return analysis_ ? static_cast<int>(ScriptString_pSize(analysis_)->cx) : 0;
    }
    void draw(int x, int baseline) const {
        if (analysis_) ScriptStringOut(analysis_, x, baseline, 0, nullptr, 0, 0, FALSE);
    }

private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

} // namespace

// A GDI face name holds 31 characters and a terminator, so a longer one is cut. The height is
// rounded and negative: 13.33 pixels become -13, an em height rather than a cell height.
GdiPainter::GdiPainter(const std::string& fontName, double pixelSize)
    : fontName_(wideOf(fontName).substr(0, LF_FACESIZE - 1)),
      height_(-static_cast<int>(std::lround(pixelSize))), dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_) throw std::runtime_error("no device context for a picture");
    const HFONT regular = fontFor({});
    originalFont_ = SelectObject(dc_.get(), regular);
    // Runs of fallback fonts share the baseline.
    SetTextAlign(dc_.get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    // In opaque mode the text would fill its box with the background colour, over the page.
    SetBkMode(dc_.get(), TRANSPARENT);

    TEXTMETRICW text{};
    GetTextMetricsW(dc_.get(), &text);
    ascent_ = static_cast<int>(text.tmAscent);
    metrics_.height = static_cast<int>(text.tmHeight + text.tmExternalLeading);
    SIZE space{};
    GetTextExtentPoint32W(dc_.get(), L" ", 1, &space);
    metrics_.advance = static_cast<int>(space.cx);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) != 0) {
        underlineThickness_ = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
        // The position is negative below the baseline and taken as the middle of the stroke: -3
        // with a thickness of 2 gives 3 - 1 = 2 pixels down to its top edge.
        underlinePosition_ = std::max(1, -static_cast<int>(outline.otmsUnderscorePosition) -
                                             underlineThickness_ / 2);
    } else {
        underlineThickness_ = std::max(1, metrics_.height / 16);
        underlinePosition_ = std::max(1, static_cast<int>(text.tmDescent) / 2);
    }
}

// A GDI object must not be deleted while it is selected. This body runs before the members are
// destroyed, which then go in reverse order: bitmap, fonts, device context.
GdiPainter::~GdiPainter() {
    if (originalFont_) SelectObject(dc_.get(), originalFont_);
    if (originalBitmap_) SelectObject(dc_.get(), originalBitmap_);
}

// Makes a font at its first use and keeps it in fonts_, which owns the handle: callers select it
// but must not delete it.
HFONT GdiPainter::fontFor(FaceStyle style) {
    FontPtr& font = fonts_[static_cast<std::size_t>(style.index())];
    if (!font) {
        // Greyscale antialiasing: colour fringes look wrong in a picture. Where the face is
        // not installed, GDI takes a fixed-pitch one in its place.
        font.reset(CreateFontW(height_, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL,
                               style.italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               FIXED_PITCH | FF_MODERN, fontName_.c_str()));
        if (!font) throw std::runtime_error("the picture's font cannot be made");
    }
    return font.get();
}

int GdiPainter::measure(const TextRun& run) {
    // Underline is not asked of the font: draw paints it as a rectangle, and it does not change
    // the width.
    SelectObject(dc_.get(), fontFor({run.style.bold, run.style.italic}));
    return ShapedRun(dc_.get(), run.text).width();
}

void GdiPainter::begin(int width, int height, std::uint32_t page) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as a Bitmap's rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The section owns the memory bits_ points to: it goes with dib_ and is not freed separately.
    dib_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (!dib_ || !bits_) throw std::bad_alloc();
    const HGDIOBJ previous = SelectObject(dc_.get(), dib_.get());
    if (!originalBitmap_) originalBitmap_ = previous;
    width_ = width;
    rows_ = height;
    auto* pixels = static_cast<std::uint32_t*>(bits_);
    std::fill(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              pixelOf(page));
}

int GdiPainter::draw(const TextRun& run, int x, int top) {
    SelectObject(dc_.get(), fontFor({run.style.bold, run.style.italic}));
    // A COLORREF is 0x00BBGGRR too.
    SetTextColor(dc_.get(), static_cast<COLORREF>(run.style.color));
    const int baseline = top + ascent_;
    const ShapedRun shaped(dc_.get(), run.text);
    shaped.draw(x, baseline);
    const int width = shaped.width();
    if (run.style.underline) {
        const Owned<HBRUSH, DeleteObject> brush(
            CreateSolidBrush(static_cast<COLORREF>(run.style.color)));
        // FillRect leaves out the right and bottom edges: baseline 52, position 2 and thickness 1
        // fill row 54 alone.
        const RECT line{x, baseline + underlinePosition_, x + width,
                        baseline + underlinePosition_ + underlineThickness_};
        if (brush) FillRect(dc_.get(), &line, brush.get());
    }
    return width;
}

Bitmap GdiPainter::finish() {
    GdiFlush(); // GDI may still be drawing into the section
    Bitmap bitmap(width_, rows_, 0);
    // The copy needs no row-by-row step, as 32-bit rows carry no padding.
    std::memcpy(bitmap.pixels().data(), bits_, bitmap.byteCount());
    // GDI leaves the fourth byte 0 where it drew.
    bitmap.makeOpaque();
    return bitmap;
}

std::unique_ptr<TextPainter> makeTextPainter(const std::string& fontName, double pixelSize) {
    return std::make_unique<GdiPainter>(fontName, pixelSize);
}

} // namespace tintwell::picture
