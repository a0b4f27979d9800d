#include "GdiPainter.h"

#include <algorithm>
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

// The drawing's pixels to the picture's, in each direction.
constexpr int oversampling = 2;
// The picture's rows drawn at a time: the band's DIB stays small however tall the picture.
constexpr int bandRows = 256;

// From the drawing's pixels to the picture's, rounded.
int downscaled(int large) {
    return (large + oversampling / 2) / oversampling;
}

// A run shaped by Uniscribe, its fonts chosen with fallback: freed on every way out.
class ShapedRun {
public:
    ShapedRun(HDC dc, const std::wstring& wide) {
        const int length = static_cast<int>(wide.size());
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

// Letters of the scripts whose letters are joined in writing.
bool joins(char32_t c) {
    return (c >= 0x0600 && c <= 0x08FF && cellWidth(c) != 0) || (c >= 0x1800 && c <= 0x18AF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A base and its marks as one character where Unicode has one: the fonts' own precomposed
// glyphs, placed as Uniscribe places a single character.
std::wstring composed(const std::wstring& text) {
    const int length =
        NormalizeString(NormalizationC, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return text;
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    const int written = NormalizeString(NormalizationC, text.data(), static_cast<int>(text.size()),
                                        out.data(), length);
    if (written <= 0) return text;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace

std::vector<GdiPainter::Piece> GdiPainter::piecesOf(const TextRun& run) {
    if (!run.rightToLeft && std::ranges::all_of(run.text, drawnAlone)) {
        const std::wstring wide = utf16Of(run.text);
        const int width = ShapedRun(dc_.get(), wide).width();
        return {{wide, width, false}};
    }
    // The grid's clusters: each character that takes a cell with the marks, joiners and
    // selectors after it, as the other painters and the size check count them.
    struct Unit {
        std::u32string text;
        int cells = 0;
    };
    std::vector<Unit> units;
    CellCounter counter;
    for (const char32_t c : run.text) {
        const int cells = counter.next(c);
        if (units.empty() || (cells > 0 && c != 0xFE0F)) units.emplace_back();
        units.back().text += c;
        units.back().cells += cells;
    }
    // Characters drawn alone stay together at their own advances, as do the letters of a
    // joined word (in the cells of its letters, centred); every other cluster is centred in
    // its own cells.
    std::vector<Piece> pieces;
    std::u32string text;
    int cells = 0;
    int kind = -1; // 0: drawn alone, 1: joined letters, 2: a cluster
    const auto flush = [&] {
        if (text.empty()) return;
        const std::wstring wide = kind == 0 ? utf16Of(text) : composed(utf16Of(text));
        const int natural = ShapedRun(dc_.get(), wide).width();
        pieces.push_back(kind == 0 ? Piece{wide, natural, false}
                                   : Piece{wide, cells * cellLarge_, true});
        text.clear();
        cells = 0;
    };
    for (const Unit& unit : units) {
        const char32_t first = unit.text[0];
        const int unitKind = drawnAlone(first) && unit.text.size() == 1 ? 0 : joins(first) ? 1 : 2;
        if (unitKind != kind || unitKind == 2) flush();
        kind = unitKind;
        text += unit.text;
        cells += unit.cells;
    }
    flush();
    if (run.rightToLeft) std::ranges::reverse(pieces);
    return pieces;
}

GdiPainter::GdiPainter(const std::string& fontName, double pixelSize)
    : fontName_(wideOf(fontName).substr(0, LF_FACESIZE - 1)),
      height_(-static_cast<int>(std::lround(pixelSize * oversampling))),
      dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_) throw std::runtime_error("no device context for a picture");
    const HFONT regular = fontFor({});
    originalFont_ = SelectObject(dc_.get(), regular);
    // Runs of fallback fonts share the baseline.
    SetTextAlign(dc_.get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    SetBkMode(dc_.get(), TRANSPARENT);

    TEXTMETRICW text{};
    GetTextMetricsW(dc_.get(), &text);
    ascent_ = static_cast<int>(text.tmAscent);
    // The line's pitch in whole pixels of the picture, the baseline where the large drawing
    // has it.
    metrics_.height = downscaled(static_cast<int>(text.tmHeight + text.tmExternalLeading));
    SIZE space{};
    GetTextExtentPoint32W(dc_.get(), L" ", 1, &space);
    cellLarge_ = static_cast<int>(space.cx);
    metrics_.advance = downscaled(cellLarge_);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) != 0) {
        underlineThickness_ = std::max(oversampling, static_cast<int>(outline.otmsUnderscoreSize));
        underlinePosition_ =
            std::max(oversampling,
                     -static_cast<int>(outline.otmsUnderscorePosition) - underlineThickness_ / 2);
    } else {
        underlineThickness_ = std::max(oversampling, metrics_.height * oversampling / 16);
        underlinePosition_ = std::max(oversampling, static_cast<int>(text.tmDescent) / 2);
    }
    // Whole pixels of the picture, so that an underline stays one solid stroke.
    underlineThickness_ = underlineThickness_ / oversampling * oversampling;
    underlinePosition_ = underlinePosition_ / oversampling * oversampling;
}

// A GDI object must not be deleted while it is selected. This body runs before the members are
// destroyed, which then go in reverse order: bitmap, fonts, device context.
GdiPainter::~GdiPainter() {
    if (originalFont_) SelectObject(dc_.get(), originalFont_);
    if (originalBitmap_) SelectObject(dc_.get(), originalBitmap_);
}

GdiPainter::FontPtr GdiPainter::makeFont(int height, FaceStyle style) const {
    // Greyscale antialiasing: colour fringes look wrong in a picture. Where the face is not
    // installed, GDI takes a fixed-pitch one in its place; where it has no bold or italic
    // face, GDI makes them from the regular one.
    FontPtr font(CreateFontW(height, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL,
                             style.italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             FIXED_PITCH | FF_MODERN, fontName_.c_str()));
    if (!font) throw std::runtime_error("the picture's font cannot be made");
    return font;
}

HFONT GdiPainter::fontFor(FaceStyle style) {
    FontPtr& font = fonts_[static_cast<std::size_t>(style.index())];
    if (!font) font = makeFont(height_, style);
    return font.get();
}

void GdiPainter::drawPiece(const Piece& piece, FaceStyle style, int x, int baseline) {
    const ShapedRun shaped(dc_.get(), piece.text);
    if (!piece.centred || shaped.width() <= piece.width) {
        shaped.draw(piece.centred ? x + (piece.width - shaped.width()) / 2 : x, baseline);
        return;
    }
    // Wider than its cells: drawn in a font as much smaller, on the same baseline.
    const double fit = static_cast<double>(piece.width) / shaped.width();
    const FontPtr smaller = makeFont(static_cast<int>(std::lround(height_ * fit)), style);
    SelectObject(dc_.get(), smaller.get());
    {
        const ShapedRun fitted(dc_.get(), piece.text);
        fitted.draw(x + (piece.width - fitted.width()) / 2, baseline);
    }
    SelectObject(dc_.get(), fontFor(style));
}

int GdiPainter::measureLarge(const TextRun& run) {
    SelectObject(dc_.get(), fontFor({run.style.bold, run.style.italic}));
    int width = 0;
    for (const Piece& piece : piecesOf(run))
        width += piece.width;
    return width;
}

int GdiPainter::cellAdvance() const {
    return cellLarge_ / oversampling;
}

int GdiPainter::measure(const TextRun& run) {
    return downscaled(measureLarge(run));
}

void GdiPainter::begin(int width, int height, std::uint32_t page) {
    width_ = width;
    rows_ = height;
    page_ = page;
    runs_.clear();
}

int GdiPainter::draw(const TextRun& run, int x, int top) {
    runs_.push_back({run, x, top});
    return measure(run);
}

void GdiPainter::makeBand(int width, int rows) {
    if (dib_ && bandWidth_ == width && bandRows_ == rows) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows; // top-down, as a Bitmap's rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapPtr dib(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits) throw std::bad_alloc();
    const HGDIOBJ previous = SelectObject(dc_.get(), dib.get());
    if (!originalBitmap_) originalBitmap_ = previous;
    dib_ = std::move(dib); // the one it replaces is no longer selected
    bits_ = bits;
    bandWidth_ = width;
    bandRows_ = rows;
}

void GdiPainter::drawBand(int first, int count, Bitmap& page) {
    const int width = width_ * oversampling, rows = count * oversampling;
    auto* pixels = static_cast<std::uint32_t*>(bits_);
    std::fill(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(rows),
              pixelOf(page_));
    // A glyph may reach a line's height beyond its line box, above or below.
    const int reach = metrics_.height;
    for (const PlacedRun& placed : runs_) {
        if (placed.top + 2 * reach <= first || placed.top - reach >= first + count) continue;
        const TextRun& run = placed.run;
        SelectObject(dc_.get(), fontFor({run.style.bold, run.style.italic}));
        // A COLORREF is 0x00BBGGRR too.
        SetTextColor(dc_.get(), static_cast<COLORREF>(run.style.color));
        const int x = placed.x * oversampling;
        const int baseline = (placed.top - first) * oversampling + ascent_;
        int pen = x;
        for (const Piece& piece : piecesOf(run)) {
            drawPiece(piece, {run.style.bold, run.style.italic}, pen, baseline);
            pen += piece.width;
        }
        if (run.style.underline) {
            const Owned<HBRUSH, DeleteObject> brush(
                CreateSolidBrush(static_cast<COLORREF>(run.style.color)));
            // The measured width, so that the strokes of neighbouring runs meet.
            const RECT line{x, baseline + underlinePosition_, x + measure(run) * oversampling,
                            baseline + underlinePosition_ + underlineThickness_};
            if (brush) FillRect(dc_.get(), &line, brush.get());
        }
    }
    GdiFlush(); // GDI may still be drawing into the section
    // Each pixel of the picture the average of the drawing's that fall into it, rounded.
    constexpr std::uint32_t samples = oversampling * oversampling;
    for (int y = 0; y < count; ++y) {
        std::uint32_t* out = page.row(first + y);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t sums[3] = {};
            for (int dy = 0; dy < oversampling; ++dy) {
                const std::uint32_t* in = pixels +
                                          static_cast<std::size_t>(y * oversampling + dy) * width +
                                          static_cast<std::size_t>(x * oversampling);
                for (int dx = 0; dx < oversampling; ++dx)
                    for (int c = 0; c < 3; ++c)
                        sums[c] += (in[dx] >> (8 * c)) & 0xFF;
            }
            out[x] = 0xFF000000u | (sums[2] + samples / 2) / samples << 16 |
                     (sums[1] + samples / 2) / samples << 8 | (sums[0] + samples / 2) / samples;
        }
    }
}

Bitmap GdiPainter::finish() {
    Bitmap page(width_, rows_, page_);
    if (width_ > 0 && rows_ > 0) {
        makeBand(width_ * oversampling, std::min(rows_, bandRows) * oversampling);
        for (int first = 0; first < rows_; first += bandRows)
            drawBand(first, std::min(bandRows, rows_ - first), page);
    }
    runs_.clear();
    return page;
}

std::unique_ptr<TextPainter> makeTextPainter(const std::string& fontName, double pixelSize) {
    return std::make_unique<GdiPainter>(fontName, pixelSize);
}

} // namespace tintwell::picture
