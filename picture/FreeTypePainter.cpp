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

// Halves go up: 96 units (1.5 pixels) give 2, and -96 give -1, as the shift rounds downwards.
int roundToPixels(FT_Pos value) {
    return static_cast<int>((value + onePixel / 2) >> 6);
}
// 64 units give 1 pixel, 65 already give 2.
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
    // Rounding up keeps a partly filled last column: 10 columns at 0.25 make 3. At least one cell
    // must exist for the clamps below to point at.
    width = std::max(1, static_cast<int>(std::ceil(inWidth * scale)));
    rows = std::max(1, static_cast<int>(std::ceil(inRows * scale)));
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    std::vector<std::uint32_t> sums(cells * Channels), counts(cells);
    for (int y = 0; y < inRows; ++y) {
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        const int outY = std::min(rows - 1, static_cast<int>(y * scale));
        for (int x = 0; x < inWidth; ++x) {
            // At 0.25, columns 0 to 3 fall into cell 0 and 4 to 7 into cell 1.
            const int outX = std::min(width - 1, static_cast<int>(x * scale));
            const auto cell = static_cast<std::size_t>(outY) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(outX);
            ++counts[cell];
            for (int c = 0; c < Channels; ++c) {
                unsigned value;
                // One bit a pixel, the leftmost in the highest bit: x = 10 reads bit 5 of byte 1.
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
        // Half the count is added to round to nearest: one pixel of 255 among four gives (255 + 2)
        // / 4 = 64. Premultiplied channels can be averaged like this without transparent pixels
        // tinting the result.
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
    // Has to be set before glyphOf is called below, which looks for the space in this face.
    primary_[0] = {face, 0, regular->embolden, regular->oblique};

    const FT_Size_Metrics& size = face->size->metrics;
    ascent_ = ceilToPixels(size.ascender);
    // A font's line height can be less than its ascent and descent together; the larger is taken
    // so that lines do not run into each other. The descender is negative below the baseline,
    // hence the sign.
    metrics_.height = std::max(roundToPixels(size.height), ascent_ + ceilToPixels(-size.descender));
    metrics_.advance = glyphOf(U' ', {}).advance;
    if (FT_IS_SCALABLE(face)) {
        const FT_Pos position = FT_MulFix(face->underline_position, size.y_scale);
        const FT_Pos thickness = FT_MulFix(face->underline_thickness, size.y_scale);
        underlineThickness_ = std::max(1, roundToPixels(thickness));
        // FreeType gives the centre of the underline, negative below the baseline; this is its top
        // edge, counted downwards. A centre at -3 pixels and a thickness of 2 give 3 - 1 = 2.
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
    shaper_.addFace(face, file.path, file.index);
    return face;
}

FreeTypePainter::GlyphSource FreeTypePainter::primaryFor(FaceStyle style) {
    GlyphSource& primary = primary_[static_cast<std::size_t>(style.index())];
    if (!primary.face) {
        const std::optional<FaceFile> file = faces_.primary(style);
        const FT_Face face = file ? open(*file) : nullptr;
        // Without a face of its own the style is drawn from the regular one, made up.
        primary = face ? GlyphSource{face, 0, file->embolden, file->oblique}
                       : GlyphSource{primary_[0].face, 0, style.bold, style.italic};
    }
    return primary;
}

FreeTypePainter::GlyphSource FreeTypePainter::sourceOf(char32_t character, FaceStyle style) {
    const GlyphSource primary = primaryFor(style);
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
    // A glyph that failed to render is kept as well, blank, and not tried again.
    return glyphs.emplace(character, render(sourceOf(character, style))).first->second;
}

FreeTypePainter::Glyph FreeTypePainter::render(const GlyphSource& source, double fit) const {
    Glyph glyph;
    if (!FT_IS_SCALABLE(source.face)) {
        // Bitmaps only, as colour emoji fonts are: the strike nearest the size, in colour.
        if (FT_Load_Glyph(source.face, source.index, FT_LOAD_COLOR) != 0) return glyph;
        return scaleStrike(source.face, fit);
    }
    if (FT_Load_Glyph(source.face, source.index, FT_LOAD_NO_BITMAP) != 0) return glyph;
    const FT_GlyphSlot slot = source.face->glyph;
    glyph.advance = roundToPixels(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Heavier by a 24th of the em, the advance kept so that columns stay in line.
        if (source.embolden)
            FT_Outline_Embolden(&slot->outline, std::lround(pixelSize_ * onePixel / 24));
        if (source.oblique) FT_Outline_Transform(&slot->outline, &obliqueShear);
        if (fit < 1) {
            const auto scale = static_cast<FT_Fixed>(std::lround(fit * 0x10000));
            const FT_Matrix smaller = {scale, 0, 0, scale};
            FT_Outline_Transform(&slot->outline, &smaller);
        }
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

FreeTypePainter::Glyph FreeTypePainter::scaleStrike(FT_Face face, double fit) const {
    const FT_GlyphSlot slot = face->glyph;
    // A strike's pixels per em to the size drawn; a smaller strike is not blown up.
    const double scale =
        fit * std::min(1.0, pixelSize_ / std::max<FT_UShort>(1, face->size->metrics.y_ppem));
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

bool FreeTypePainter::drawnAloneRun(const TextRun& run) {
    return !run.rightToLeft && std::ranges::all_of(run.text, drawnAlone);
}

int FreeTypePainter::measure(const TextRun& run) {
    const FaceStyle style{run.style.bold, run.style.italic};
    int width = 0;
    if (drawnAloneRun(run)) {
        for (const char32_t c : run.text)
            width += glyphOf(c, style).advance;
        return width;
    }
    for (const Cluster& cluster : shape(run))
        width += cluster.width;
    return width;
}

int FreeTypePainter::leastAdvance(char32_t character, FaceStyle face) {
    return glyphOf(character, face).advance;
}

void FreeTypePainter::begin(int width, int height, std::uint32_t page) {
    page_ = Bitmap(width, height, page);
}

void FreeTypePainter::blit(const Glyph& g, int x, int baseline, std::uint32_t color) {
    for (int row = 0; row < g.rows; ++row) {
        const int y = baseline - g.top + row;
        const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width);
        if (!g.colors.empty()) {
            for (int column = 0; column < g.width; ++column)
                page_.composite(x + g.left + column, y,
                                g.colors[at + static_cast<std::size_t>(column)]);
        } else if (!g.coverage.empty()) {
            page_.blendSpan(x + g.left, y, g.coverage.data() + at, g.width, color);
        }
    }
}

int FreeTypePainter::draw(const TextRun& run, int x, int top) {
    const FaceStyle style{run.style.bold, run.style.italic};
    const int baseline = top + ascent_;
    int pen = x;
    if (drawnAloneRun(run)) {
        for (const char32_t c : run.text) {
            const Glyph& g = glyphOf(c, style);
            blit(g, pen, baseline, run.style.color);
            pen += g.advance;
        }
    } else {
        for (const Cluster& cluster : shape(run)) {
            for (const PlacedGlyph& placed : cluster.glyphs) {
                const Glyph& g = shapedGlyph(placed.source, cluster.fit);
                blit(g, pen + static_cast<int>(std::lround(cluster.offset + placed.x)),
                     baseline + static_cast<int>(std::lround(placed.y)), run.style.color);
            }
            pen += cluster.width;
        }
    }
    if (run.style.underline)
        page_.fill(x, baseline + underlinePosition_, pen - x, underlineThickness_, run.style.color);
    return pen - x;
}

const FreeTypePainter::Glyph& FreeTypePainter::shapedGlyph(const GlyphSource& source, double fit) {
    const std::tuple key{source.face, source.index,
                         (source.embolden ? 1 : 0) + (source.oblique ? 2 : 0),
                         std::lround(fit * 1024)};
    const auto found = shapedGlyphs_.find(key);
    if (found != shapedGlyphs_.end()) return found->second;
    return shapedGlyphs_.emplace(key, render(source, fit)).first->second;
}

namespace {

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t emojiSelector = 0xFE0F;

bool isEmojiPart(char32_t c) {
    return c == zeroWidthJoiner || c == emojiSelector || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// A cluster drawn from the emoji face: a sequence, or a wide character outside the CJK
// blocks.
bool isEmojiCluster(const std::u32string& text, std::size_t from, std::size_t to) {
    if (std::any_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                    text.begin() + static_cast<std::ptrdiff_t>(to), isEmojiPart))
        return true;
    const char32_t c = text[from];
    return cellWidth(c) == 2 && ((c >= 0x2300 && c < 0x2C00) || c >= 0x1F000);
}

// Letters of the scripts whose letters are joined in writing.
bool joins(char32_t c) {
    return (c >= 0x0600 && c <= 0x08FF && cellWidth(c) != 0) || (c >= 0x1800 && c <= 0x18AF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Characters a face need not have: they only join or select.
bool isJoinerOrSelector(char32_t c) {
    return c == zeroWidthJoiner || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

} // namespace

FreeTypePainter::GlyphSource FreeTypePainter::clusterSource(const std::u32string& text,
                                                            std::size_t from, std::size_t to,
                                                            FaceStyle style) {
    if (isEmojiCluster(text, from, to)) {
        if (!emojiSought_) {
            emojiSought_ = true;
            if (const std::optional<FaceFile> file = faces_.emoji())
                if (const FT_Face face = open(*file)) emoji_ = GlyphSource{face, 0, false, false};
        }
        if (emoji_ && FT_Get_Char_Index(emoji_->face, text[from]) != 0) return *emoji_;
    }
    const GlyphSource primary = primaryFor(style);
    bool all = true;
    for (std::size_t i = from; i < to && all; ++i)
        all = isJoinerOrSelector(text[i]) || FT_Get_Char_Index(primary.face, text[i]) != 0;
    if (all) return primary;
    GlyphSource source = sourceOf(text[from], style);
    source.index = 0;
    return source;
}

std::vector<FreeTypePainter::Cluster> FreeTypePainter::shape(const TextRun& run) {
    const FaceStyle style{run.style.bold, run.style.italic};
    const std::u32string& text = run.text;
    // Each character's width in the grid, and where the clusters of the grid begin: at each
    // character that takes a cell, the marks, joiners and selectors after it joined to it.
    std::vector<int> widths(text.size());
    std::vector<std::size_t> starts;
    CellCounter counter;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const int cells = counter.next(c);
        widths[i] = drawnAlone(c) ? glyphOf(c, style).advance : cells * metrics_.advance;
        if (starts.empty() || (cells > 0 && c != emojiSelector)) starts.push_back(i);
    }
    starts.push_back(text.size());
    // Runs of clusters drawn from one face are shaped together.
    std::vector<std::tuple<std::size_t, std::size_t, GlyphSource>> segments;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        const GlyphSource source = clusterSource(text, starts[k], starts[k + 1], style);
        if (!segments.empty()) {
            auto& [from, to, last] = segments.back();
            if (last.face == source.face && last.embolden == source.embolden &&
                last.oblique == source.oblique) {
                to = starts[k + 1];
                continue;
            }
        }
        segments.emplace_back(starts[k], starts[k + 1], source);
    }
    if (run.rightToLeft) std::ranges::reverse(segments);
    std::vector<Cluster> clusters;
    for (const auto& [from, to, source] : segments)
        shapeSegment(text, from, to, source, run.rightToLeft, widths, starts, clusters);
    return clusters;
}

double FreeTypePainter::unitOf(const GlyphSource& source) const {
    // A strike's positions are in its own pixels.
    if (FT_IS_SCALABLE(source.face)) return 1.0 / onePixel;
    return std::min(1.0, pixelSize_ / std::max<FT_UShort>(1, source.face->size->metrics.y_ppem)) /
           onePixel;
}

void FreeTypePainter::shapeSegment(const std::u32string& text, std::size_t from, std::size_t to,
                                   const GlyphSource& source, bool rightToLeft,
                                   const std::vector<int>& widths,
                                   const std::vector<std::size_t>& gridStarts,
                                   std::vector<Cluster>& out) {
    // An emoji sequence is the emoji face's own ligature.
    const bool ligatures = emoji_ && source.face == emoji_->face;
    const std::vector<ShapedGlyph>& glyphs =
        shaper_.shape(source.face, text, from, to, rightToLeft, ligatures, gridStarts);
    const auto count = static_cast<unsigned>(glyphs.size());
    const double unit = unitOf(source);
    // Where each cluster (as the shaper merged them) ends: the next larger start.
    std::vector<std::uint32_t> starts;
    for (const ShapedGlyph& glyph : glyphs)
        starts.push_back(glyph.cluster);
    std::ranges::sort(starts);
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());

    for (unsigned i = 0; i < count;) {
        const std::uint32_t cluster = glyphs[i].cluster;
        Cluster drawn;
        double pen = 0;
        std::uint32_t current = cluster;
        bool begun = false;
        std::size_t characters = 0;
        // A word of a joining script stays one piece, its letters at their own advances, so
        // that they meet; the word as a whole takes its letters' cells.
        for (; i < count; ++i) {
            const std::uint32_t at = glyphs[i].cluster;
            if (!begun || at != current) {
                if (begun && !(joins(text[current]) && joins(text[at]))) break;
                begun = true;
                current = at;
                const auto next = std::upper_bound(starts.begin(), starts.end(), at);
                const std::size_t end = next == starts.end() ? to : *next;
                for (std::size_t c = at; c < end; ++c)
                    drawn.width += widths[c];
                characters += end - at;
            }
            GlyphSource glyph = source;
            glyph.index = glyphs[i].index;
            drawn.glyphs.push_back(
                {glyph, (pen + glyphs[i].xOffset) * unit, -glyphs[i].yOffset * unit});
            pen += glyphs[i].advance;
        }
        const double natural = pen * unit;
        // A character drawn alone stands where it would stand alone; with a mark or a
        // selector after it, it is fitted like the others.
        if (!drawnAlone(text[cluster]) || characters > 1) {
            if (drawn.width > 0 && natural > drawn.width + 0.5) drawn.fit = drawn.width / natural;
            drawn.offset = (drawn.width - natural * drawn.fit) / 2;
        }
        for (PlacedGlyph& placed : drawn.glyphs) {
            placed.x *= drawn.fit;
            placed.y *= drawn.fit;
        }
        out.push_back(std::move(drawn));
    }
}

// Moves the pixels out, so begin has to come before any further draw.
Bitmap FreeTypePainter::finish() {
    return std::move(page_);
}

std::unique_ptr<TextPainter> makeTextPainter(const std::string& fontName, double pixelSize) {
    return std::make_unique<FreeTypePainter>(fontName, pixelSize);
}

} // namespace tintwell::picture
