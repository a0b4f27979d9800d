#include "FreeTypePainter.h"

#include <algorithm>
#include <cmath>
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
    const FT_Int32 flags = FT_IS_SCALABLE(source.face) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(source.face, source.index, flags) != 0) return glyph;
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

int FreeTypePainter::measure(const TextRun& run) {
    const FaceStyle style{run.style.bold, run.style.italic};
    int width = 0;
    for (const char32_t c : run.text)
        width += glyphOf(c, style).advance;
    return width;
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
            const std::uint8_t* coverage = g.coverage.data() + row * g.width;
            const int y = baseline - g.top + row;
            for (int column = 0; column < g.width; ++column)
                page_.blend(pen + g.left + column, y, coverage[column], run.style.color);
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
