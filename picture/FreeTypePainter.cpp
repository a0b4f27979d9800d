#include "FreeTypePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include FT_OUTLINE_H

namespace tintwell::picture {
namespace {

// 26.6 fixed point: FreeType's sub-pixel unit.
constexpr FT_Pos onePixel = 64;

int roundToPixels(FT_Pos value) {
    return static_cast<int>((value + onePixel / 2) >> 6);
}
int ceilToPixels(FT_Pos value) {
    return static_cast<int>((value + onePixel - 1) >> 6);
}

// A slant of about 12 degrees, as synthetic italics are usually drawn (x += y * 0.2).
constexpr FT_Matrix obliqueShear = {0x10000, 0x0366A, 0, 0x10000};

// A bitmap's pixels as `Channels` bytes each (1: coverage, 4: premultiplied BGRA), made
// smaller by `scale` (at most 1): each pixel the average of those that fall into it.
template <int Channels>
std::vector<std::uint8_t> shrink(const FT_Bitmap& bitmap, double scale, int& width, int& rows) {
    const int inWidth = static_cast<int>(bitmap.width), inRows = static_cast<int>(bitmap.rows);
    width = std::max(1, static_cast<int>(std::ceil(inWidth * scale)));
    rows = std::max(1, static_cast<int>(std::ceil(inRows * scale)));
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    std::vector<std::uint32_t> sums(cells * Channels), counts(cells);
    for (int y = 0; y < inRows; ++y) {
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        const int outY = std::min(rows - 1, static_cast<int>(y * scale));
        for (int x = 0; x < inWidth; ++x) {
            const int outX = std::min(width - 1, static_cast<int>(x * scale));
            const auto cell = static_cast<std::size_t>(outY) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(outX);
            ++counts[cell];
            for (int c = 0; c < Channels; ++c) {
                unsigned value;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    value = (in[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                else
                    value = in[x * Channels + c];
                sums[cell * Channels + static_cast<std::size_t>(c)] += value;
            }
        }
    }
    std::vector<std::uint8_t> out(cells * Channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t count = counts[i / Channels];
        out[i] = static_cast<std::uint8_t>(count ? (sums[i] + count / 2) / count : 0);
    }
    return out;
}

} // namespace

FreeTypePainter::FreeTypePainter(const std::string& fontName, double pixelSize)
    : faces_(fontName), pixelSize_(pixelSize) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    library_.reset(library);

    const std::optional<FaceFile> regular = faces_.primary({});
    if (!regular) throw std::runtime_error("no font is installed for \"" + fontName + "\"");
    const FT_Face face = open(*regular);
    if (!face) throw std::runtime_error("the font file " + regular->path + " cannot be read");
    primary_[0] = {face, 0, regular->embolden, regular->oblique};

    const FT_Size_Metrics& size = face->size->metrics;
    ascent_ = ceilToPixels(size.ascender);
    metrics_.height = std::max(roundToPixels(size.height), ascent_ + ceilToPixels(-size.descender));
    metrics_.advance = glyphOf(U' ', {}).advance;
    if (FT_IS_SCALABLE(face)) {
        const FT_Pos position = FT_MulFix(face->underline_position, size.y_scale);
        const FT_Pos thickness = FT_MulFix(face->underline_thickness, size.y_scale);
        underlineThickness_ = std::max(1, roundToPixels(thickness));
        underlinePosition_ = std::max(1, roundToPixels(-position) - underlineThickness_ / 2);
    } else {
        underlineThickness_ = std::max(1, metrics_.height / 16);
        underlinePosition_ = std::max(1, ceilToPixels(-size.descender) / 2);
    }
}

FT_Face FreeTypePainter::open(const FaceFile& file) {
    auto& slot = open_[{file.path, file.index}];
    if (slot) return slot.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    slot.reset(face);
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize_ * onePixel)), 72,
                         72);
    } else if (face->num_fixed_sizes > 0) {
        // A face of bitmaps only: the strike nearest the size.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].y_ppem / 64.0 - pixelSize_) <
                std::abs(face->available_sizes[best].y_ppem / 64.0 - pixelSize_))
                best = i;
        FT_Select_Size(face, best);
    }
    return face;
}

FreeTypePainter::GlyphSource FreeTypePainter::sourceOf(char32_t character, FaceStyle style) {
    GlyphSource& primary = primary_[static_cast<std::size_t>(style.index())];
    if (!primary.face) {
        const std::optional<FaceFile> file = faces_.primary(style);
        const FT_Face face = file ? open(*file) : nullptr;
        // Without a face of its own the style is drawn from the regular one, made up.
        primary = face ? GlyphSource{face, 0, file->embolden, file->oblique}
                       : GlyphSource{primary_[0].face, 0, style.bold, style.italic};
    }
    GlyphSource source = primary;
    source.index = FT_Get_Char_Index(primary.face, character);
    if (source.index != 0) return source;
    if (const std::optional<FaceFile> file = faces_.fallbackFor(character, style)) {
        if (const FT_Face face = open(*file)) {
            if (const FT_UInt index = FT_Get_Char_Index(face, character))
                return {face, index, file->embolden, file->oblique};
        }
    }
    return source; // no face has it: the font's own sign for a missing character
}

const FreeTypePainter::Glyph& FreeTypePainter::glyphOf(char32_t character, FaceStyle style) {
    auto& glyphs = glyphs_[static_cast<std::size_t>(style.index())];
    const auto found = glyphs.find(character);
    if (found != glyphs.end()) return found->second;
    return glyphs.emplace(character, render(sourceOf(character, style))).first->second;
}

FreeTypePainter::Glyph FreeTypePainter::render(const GlyphSource& source) const {
    Glyph glyph;
    if (!FT_IS_SCALABLE(source.face)) {
        // Bitmaps only, as colour emoji fonts are: the strike nearest the size, in colour.
        if (FT_Load_Glyph(source.face, source.index, FT_LOAD_COLOR) != 0) return glyph;
        return scaleStrike(source.face);
    }
    if (FT_Load_Glyph(source.face, source.index, FT_LOAD_NO_BITMAP) != 0) return glyph;
    const FT_GlyphSlot slot = source.face->glyph;
    glyph.advance = roundToPixels(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Heavier by a 24th of the em, the advance kept so that columns stay in line.
        if (source.embolden)
            FT_Outline_Embolden(&slot->outline, std::lround(pixelSize_ * onePixel / 24));
        if (source.oblique) FT_Outline_Transform(&slot->outline, &obliqueShear);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.rows));
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y * glyph.width);
        for (int x = 0; x < glyph.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[x] = in[x];
        }
    }
    return glyph;
}

FreeTypePainter::Glyph FreeTypePainter::scaleStrike(FT_Face face) const {
    const FT_GlyphSlot slot = face->glyph;
    // A strike's pixels per em to the size drawn; a smaller strike is not blown up.
    const double scale =
        std::min(1.0, pixelSize_ / std::max<FT_UShort>(1, face->size->metrics.y_ppem));
    Glyph glyph;
    glyph.advance = static_cast<int>(std::lround(slot->advance.x / double(onePixel) * scale));
    glyph.left = static_cast<int>(std::floor(slot->bitmap_left * scale));
    glyph.top = static_cast<int>(std::lround(slot->bitmap_top * scale));
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return glyph;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        const std::vector<std::uint8_t> bytes = shrink<4>(bitmap, scale, glyph.width, glyph.rows);
        glyph.colors.resize(bytes.size() / 4);
        std::memcpy(glyph.colors.data(), bytes.data(), bytes.size()); // blue, green, red, alpha
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        glyph.coverage = shrink<1>(bitmap, scale, glyph.width, glyph.rows);
    }
    return glyph;
}

int FreeTypePainter::measure(const TextRun& run) {
    const FaceStyle style{run.style.bold, run.style.italic};
    int width = 0;
    for (const char32_t c : run.text)
        width += glyphOf(c, style).advance;
    return width;
}

int FreeTypePainter::leastAdvance(char32_t character, FaceStyle face) {
    return glyphOf(character, face).advance;
}

void FreeTypePainter::begin(int width, int height, std::uint32_t page) {
    page_ = Bitmap(width, height, page);
}

int FreeTypePainter::draw(const TextRun& run, int x, int top) {
    const FaceStyle style{run.style.bold, run.style.italic};
    const int baseline = top + ascent_;
    int pen = x;
    for (const char32_t c : run.text) {
        const Glyph& g = glyphOf(c, style);
        for (int row = 0; row < g.rows; ++row) {
            const int y = baseline - g.top + row;
            const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width);
            if (!g.colors.empty()) {
                for (int column = 0; column < g.width; ++column)
                    page_.composite(pen + g.left + column, y,
                                    g.colors[at + static_cast<std::size_t>(column)]);
            } else if (!g.coverage.empty()) {
                page_.blendSpan(pen + g.left, y, g.coverage.data() + at, g.width, run.style.color);
            }
        }
        pen += g.advance;
    }
    if (run.style.underline)
        page_.fill(x, baseline + underlinePosition_, pen - x, underlineThickness_, run.style.color);
    return pen - x;
}

Bitmap FreeTypePainter::finish() {
    return std::move(page_);
}

std::unique_ptr<TextPainter> makeTextPainter(const std::string& fontName, double pixelSize) {
    return std::make_unique<FreeTypePainter>(fontName, pixelSize);
}

} // namespace tintwell::picture
