// Runs of text shaped in one FreeType face: by HarfBuzz (loaded when first needed) with the
// face's own hinted advances, as the painter draws its glyphs; where HarfBuzz cannot be
// loaded, a glyph per character at its advance, in the order of the grid's clusters.
#pragma once

#include "HarfBuzz.h"

#include <cstdint>
#include <ft2build.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include FT_FREETYPE_H

namespace tintwell::picture {

// A glyph of a shaped run, in 26.6 units of the face's size (of a bitmap face's strike).
struct ShapedGlyph {
    FT_UInt index = 0;
    std::uint32_t cluster = 0; // the text's index of the first character it draws
    int advance = 0;
    int xOffset = 0;
    int yOffset = 0; // upwards
};

class Shaper {
public:
    Shaper();
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;
    ~Shaper();

    // The face's file, which HarfBuzz reads for itself; before the face is shaped with.
    void addFace(FT_Face face, const std::string& path, int index);
    // [from, to) of the text shaped in the face, with the whole text as context, its glyphs
    // in visual order. `gridStarts` are the characters that begin the grid's clusters; the
    // fallback draws each cluster's characters together.
    const std::vector<ShapedGlyph>& shape(FT_Face face, const std::u32string& text,
                                          std::size_t from, std::size_t to, bool rightToLeft,
                                          bool ligatures,
                                          const std::vector<std::size_t>& gridStarts);

    struct Face; // what HarfBuzz's callbacks read: ours, never given to its FreeType

private:
    const HarfBuzz* harfBuzz();
    hb_font_t* fontOf(Face& face);
    void shapeWithHarfBuzz(Face& face, const std::u32string& text, std::size_t from, std::size_t to,
                           bool rightToLeft, bool ligatures);
    void shapeAlone(Face& face, const std::u32string& text, std::size_t from, std::size_t to,
                    bool rightToLeft, const std::vector<std::size_t>& gridStarts);

    const HarfBuzz* harfBuzz_ = nullptr;
    bool sought_ = false; // whether the library was asked for
    std::map<FT_Face, std::unique_ptr<Face>> faces_;
    HbOwned<hb_font_funcs_t> funcs_;
    HbOwned<hb_buffer_t> buffer_;
    std::vector<ShapedGlyph> glyphs_;
};

} // namespace tintwell::picture
