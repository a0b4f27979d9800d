// The painter off Windows: glyphs rendered by FreeType in grey levels (no subpixel colours)
// and blended onto the page, faces found by fontconfig, runs of characters that are not
// drawn alone shaped (ligatures off) and set in the grid of cells.
#pragma once

#include "FontconfigFaces.h"
#include "Shaper.h"
#include "TextPainter.h"
#include "core/Owned.h"

#include <array>
#include <cstdint>
#include <ft2build.h>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H

namespace tintwell::picture {

class FreeTypePainter final : public TextPainter {
public:
    FreeTypePainter(const std::string& fontName, double pixelSize);

    LineMetrics lineMetrics() const override { return metrics_; }
    int measure(const TextRun& run) override;
    // A run's width is the sum of its glyphs' advances, whatever the character.
    int leastAdvance(char32_t character, FaceStyle face) override;
    void begin(int width, int height, std::uint32_t page) override;
    int draw(const TextRun& run, int x, int top) override;
    Bitmap finish() override;

private:
    using FacePtr = Owned<FT_Face, FT_Done_Face>;

    // A face's glyph as drawn: its coverage (or, from a colour font, its own premultiplied
    // pixels), where it sits from the pen, how far it moves it.
    struct Glyph {
        int left = 0;
        int top = 0; // above the baseline
        int width = 0;
        int rows = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;
        std::vector<std::uint32_t> colors;
    };
    // Where a character is drawn from: a face, its glyph, and the synthetic style.
    struct GlyphSource {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        bool embolden = false;
        bool oblique = false;
    };

    // A glyph of a shaped run, from its cluster's start, in pixels (y downwards).
    struct PlacedGlyph {
        GlyphSource source;
        double x = 0;
        double y = 0;
    };
    // What a shaped run draws in a cluster of its cells: glyphs of one face, centred in it
    // and made smaller by `fit` where they are wider.
    struct Cluster {
        std::vector<PlacedGlyph> glyphs;
        int width = 0;
        double fit = 1;
        double offset = 0; // from the cluster's left to the glyphs' origin
    };
    FT_Face open(const FaceFile& file);
    GlyphSource primaryFor(FaceStyle style);
    GlyphSource sourceOf(char32_t character, FaceStyle style);
    // The face for the cluster of characters [from, to) of the text.
    GlyphSource clusterSource(const std::u32string& text, std::size_t from, std::size_t to,
                              FaceStyle style);
    const Glyph& glyphOf(char32_t character, FaceStyle style);
    const Glyph& shapedGlyph(const GlyphSource& source, double fit);
    Glyph render(const GlyphSource& source, double fit = 1) const;
    Glyph scaleStrike(FT_Face face, double fit) const;
    // The run's clusters from left to right.
    std::vector<Cluster> shape(const TextRun& run);
    // Pixels per shaper unit of a face.
    double unitOf(const GlyphSource& source) const;
    // Shapes [from, to) of the text in one face, with the whole run as context; appends its
    // clusters in visual order.
    void shapeSegment(const std::u32string& text, std::size_t from, std::size_t to,
                      const GlyphSource& source, bool rightToLeft, const std::vector<int>& widths,
                      const std::vector<std::size_t>& gridStarts, std::vector<Cluster>& out);
    static bool drawnAloneRun(const TextRun& run);
    void blit(const Glyph& glyph, int x, int baseline, std::uint32_t color);

    Owned<FT_Library, FT_Done_FreeType> library_;
    FontconfigFaces faces_;
    double pixelSize_;
    std::map<std::pair<std::string, int>, FacePtr> open_; // every face opened, by file
    std::array<GlyphSource, faceStyleCount> primary_{};   // by FaceStyle::index()
    std::array<std::unordered_map<char32_t, Glyph>, faceStyleCount>
        glyphs_; // by FaceStyle::index()
    // Shaped runs' glyphs by face, index, synthetic style and fit (in 1/1024).
    std::map<std::tuple<FT_Face, FT_UInt, int, long>, Glyph> shapedGlyphs_;
    std::optional<GlyphSource> emoji_; // the colour emoji face, once looked for
    bool emojiSought_ = false;
    Shaper shaper_; // dropped before the faces it reads
    LineMetrics metrics_;
    int ascent_ = 0;
    int underlinePosition_ = 0; // below the baseline
    int underlineThickness_ = 1;
    Bitmap page_;
};

} // namespace tintwell::picture
