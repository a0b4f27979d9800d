// The painter off Windows: glyphs rendered by FreeType in grey levels (no subpixel colours)
// and blended onto the page, faces found by fontconfig.
#pragma once

#include "FontconfigFaces.h"
#include "TextPainter.h"
#include "core/Owned.h"

#include <array>
#include <cstdint>
#include <ft2build.h>
#include <map>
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

    FT_Face open(const FaceFile& file);
    GlyphSource sourceOf(char32_t character, FaceStyle style);
    const Glyph& glyphOf(char32_t character, FaceStyle style);
    Glyph render(const GlyphSource& source) const;
    Glyph scaleStrike(FT_Face face) const;

    Owned<FT_Library, FT_Done_FreeType> library_;
    FontconfigFaces faces_;
    double pixelSize_;
    std::map<std::pair<std::string, int>, FacePtr> open_; // every face opened, by file
    std::array<GlyphSource, faceStyleCount> primary_{};   // by FaceStyle::index()
    std::array<std::unordered_map<char32_t, Glyph>, faceStyleCount>
        glyphs_; // by FaceStyle::index()
    LineMetrics metrics_;
    int ascent_ = 0;
    int underlinePosition_ = 0; // below the baseline
    int underlineThickness_ = 1;
    Bitmap page_;
};

} // namespace tintwell::picture
