#include "Shaper.h"

#include "core/CellWidth.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include FT_ADVANCES_H
#include FT_MULTIPLE_MASTERS_H

namespace tintwell::picture {

struct Shaper::Face {
    FT_Face face = nullptr;
    std::string path;
    int index = 0;
    // As the painter loads the glyphs it draws: hinted outlines, a strike's colour bitmaps.
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    bool symbol = false; // a symbol font's characters stand at U+F000 up
    std::unordered_map<FT_UInt, hb_position_t> advances;
    HbOwned<hb_font_t> font{nullptr, nullptr};

    // 16.16 pixels rounded to 26.6.
    hb_position_t advanceOf(FT_UInt glyph) {
        const auto found = advances.find(glyph);
        if (found != advances.end()) return found->second;
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, loadFlags, &advance);
        const auto rounded = static_cast<hb_position_t>((std::abs(advance) + (1 << 9)) >> 10);
        return advances.emplace(glyph, rounded).first->second;
    }
};

namespace {

using Face = Shaper::Face;

// HarfBuzz asks our FreeType, through these, for what it would otherwise read unhinted from
// the font's tables: which glyph a character has and how far each glyph advances.
hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t character, hb_codepoint_t* glyph,
                       void*) {
    const Face& face = *static_cast<const Face*>(data);
    FT_UInt index = FT_Get_Char_Index(face.face, character);
    if (index == 0 && face.symbol && character <= 0xFF)
        index = FT_Get_Char_Index(face.face, 0xF000 + character);
    *glyph = index;
    return index != 0;
}

hb_bool_t variationGlyph(hb_font_t*, void* data, hb_codepoint_t character, hb_codepoint_t selector,
                         hb_codepoint_t* glyph, void*) {
    const Face& face = *static_cast<const Face*>(data);
    *glyph = FT_Face_GetCharVariantIndex(face.face, character, selector);
    return *glyph != 0;
}

void horizontalAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyphs,
                        unsigned glyphStride, hb_position_t* advances, unsigned advanceStride,
                        void*) {
    Face& face = *static_cast<Face*>(data);
    const auto* glyphBytes = reinterpret_cast<const unsigned char*>(glyphs);
    auto* advanceBytes = reinterpret_cast<unsigned char*>(advances);
    for (unsigned i = 0; i < count; ++i) {
        hb_codepoint_t glyph;
        std::memcpy(&glyph, glyphBytes + std::size_t{i} * glyphStride, sizeof glyph);
        const hb_position_t advance = face.advanceOf(glyph);
        std::memcpy(advanceBytes + std::size_t{i} * advanceStride, &advance, sizeof advance);
    }
}

// Kerning from the font's kern table, for a face with no positioning tables of its own.
hb_position_t horizontalKerning(hb_font_t*, void* data, hb_codepoint_t left, hb_codepoint_t right,
                                void*) {
    const Face& face = *static_cast<const Face*>(data);
    FT_Vector kerning{};
    if (FT_Get_Kerning(face.face, left, right, FT_KERNING_UNFITTED, &kerning) != 0) return 0;
    return static_cast<hb_position_t>(kerning.x);
}

// Where marks are placed without positioning tables: the glyph's box as it is drawn.
hb_bool_t glyphExtents(hb_font_t*, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* extents,
                       void*) {
    const Face& face = *static_cast<const Face*>(data);
    if (FT_Load_Glyph(face.face, glyph, face.loadFlags) != 0) return false;
    const FT_Glyph_Metrics& metrics = face.face->glyph->metrics;
    extents->x_bearing = static_cast<hb_position_t>(metrics.horiBearingX);
    extents->y_bearing = static_cast<hb_position_t>(metrics.horiBearingY);
    extents->width = static_cast<hb_position_t>(metrics.width);
    extents->height = static_cast<hb_position_t>(-metrics.height);
    return true;
}

// The face's size in the shaper's units: 26.6 pixels per em.
int scaleOf(FT_Long unitsPerEm, FT_Fixed scale) {
    return static_cast<int>(
        (static_cast<std::uint64_t>(scale) * static_cast<std::uint64_t>(unitsPerEm) + (1u << 15)) >>
        16);
}

// A variable face's instance as FreeType has it, normalized as HarfBuzz takes it; empty for
// the default instance and for faces that do not vary.
std::vector<int> variationOf(FT_Face face) {
    std::vector<int> coords;
    FT_MM_Var* variations = nullptr;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &variations) != 0) return coords;
    std::vector<FT_Fixed> blend(variations->num_axis);
    if (FT_Get_Var_Blend_Coordinates(face, variations->num_axis, blend.data()) == 0) {
        for (const FT_Fixed value : blend)
            coords.push_back(static_cast<int>(value >> 2)); // 16.16 to 2.14
        if (std::ranges::all_of(coords, [](int c) { return c == 0; })) coords.clear();
    }
    FT_Done_MM_Var(face->glyph->library, variations);
    return coords;
}

} // namespace

Shaper::Shaper() : funcs_(nullptr, nullptr), buffer_(nullptr, nullptr) {}
Shaper::~Shaper() = default;

void Shaper::addFace(FT_Face face, const std::string& path, int index) {
    auto& slot = faces_[face];
    if (slot) return;
    slot = std::make_unique<Face>();
    slot->face = face;
    slot->path = path;
    slot->index = index;
    slot->loadFlags = FT_IS_SCALABLE(face) ? FT_LOAD_DEFAULT : FT_LOAD_COLOR;
    slot->symbol = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
}

const HarfBuzz* Shaper::harfBuzz() {
    if (sought_) return harfBuzz_;
    sought_ = true;
    harfBuzz_ = HarfBuzz::get();
    if (!harfBuzz_) return nullptr;
    const HarfBuzz& hb = *harfBuzz_;
    funcs_ = HbOwned<hb_font_funcs_t>(hb.font_funcs_create(), hb.font_funcs_destroy);
    hb_font_funcs_t* funcs = funcs_.get();
    hb.font_funcs_set_nominal_glyph_func(funcs, nominalGlyph, nullptr, nullptr);
    hb.font_funcs_set_variation_glyph_func(funcs, variationGlyph, nullptr, nullptr);
    hb.font_funcs_set_glyph_h_advances_func(funcs, horizontalAdvances, nullptr, nullptr);
    hb.font_funcs_set_glyph_h_kerning_func(funcs, horizontalKerning, nullptr, nullptr);
    hb.font_funcs_set_glyph_extents_func(funcs, glyphExtents, nullptr, nullptr);
    hb.font_funcs_make_immutable(funcs);
    buffer_ = HbOwned<hb_buffer_t>(hb.buffer_create(), hb.buffer_destroy);
    return harfBuzz_;
}

// The face read by HarfBuzz from its file, at the size FreeType has it, its glyphs and
// advances asked of FreeType; the rest (substitutions and positions) from its tables.
hb_font_t* Shaper::fontOf(Face& face) {
    if (face.font) return face.font.get();
    const HarfBuzz& hb = *harfBuzz_;
    hb_blob_t* blob = hb.blob_create_from_file(face.path.c_str());
    hb_face_t* hbFace = hb.face_create(blob, static_cast<unsigned>(face.index));
    hb.blob_destroy(blob);
    if (face.face->units_per_EM != 0) hb.face_set_upem(hbFace, face.face->units_per_EM);
    hb_font_t* tables = hb.font_create(hbFace);
    hb.face_destroy(hbFace);
    const FT_Size_Metrics& size = face.face->size->metrics;
    hb.font_set_scale(tables, scaleOf(face.face->units_per_EM, size.x_scale),
                      scaleOf(face.face->units_per_EM, size.y_scale));
    const std::vector<int> coords = variationOf(face.face);
    if (!coords.empty())
        hb.font_set_var_coords_normalized(tables, coords.data(),
                                          static_cast<unsigned>(coords.size()));
    face.font = HbOwned<hb_font_t>(hb.font_create_sub_font(tables), hb.font_destroy);
    hb.font_destroy(tables);
    hb.font_set_funcs(face.font.get(), funcs_.get(), &face, nullptr);
    return face.font.get();
}

const std::vector<ShapedGlyph>& Shaper::shape(FT_Face face, const std::u32string& text,
                                              std::size_t from, std::size_t to, bool rightToLeft,
                                              bool ligatures,
                                              const std::vector<std::size_t>& gridStarts) {
    std::unique_ptr<Face>& known = faces_[face];
    if (!known) addFace(face, std::string(), 0);
    glyphs_.clear();
    if (harfBuzz())
        shapeWithHarfBuzz(*known, text, from, to, rightToLeft, ligatures);
    else
        shapeAlone(*known, text, from, to, rightToLeft, gridStarts);
    return glyphs_;
}

void Shaper::shapeWithHarfBuzz(Face& face, const std::u32string& text, std::size_t from,
                               std::size_t to, bool rightToLeft, bool ligatures) {
    const HarfBuzz& hb = *harfBuzz_;
    hb_buffer_t* buffer = buffer_.get();
    hb.buffer_reset(buffer);
    // The whole run as context, so that letters join across a change of face.
    hb.buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(from),
                        static_cast<int>(to - from));
    hb.buffer_guess_segment_properties(buffer);
    hb.buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Every character as typed: no ligatures, unless the face's own (an emoji sequence's).
    static const std::array<hb_feature_t, 4> noLigatures = [&hb] {
        std::array<hb_feature_t, 4> features{};
        const char* names[] = {"-liga", "-clig", "-calt", "-dlig"};
        for (std::size_t i = 0; i < features.size(); ++i)
            hb.feature_from_string(names[i], -1, &features[i]);
        return features;
    }();
    hb.shape(fontOf(face), buffer, ligatures ? nullptr : noLigatures.data(),
             ligatures ? 0 : static_cast<unsigned>(noLigatures.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb.buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb.buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i)
        glyphs_.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance,
                           positions[i].x_offset, positions[i].y_offset});
}

// Each character its face's glyph, the characters of no width the face lacks left out; a
// right-to-left run's clusters from its last to its first.
void Shaper::shapeAlone(Face& face, const std::u32string& text, std::size_t from, std::size_t to,
                        bool rightToLeft, const std::vector<std::size_t>& gridStarts) {
    for (std::size_t i = from; i < to; ++i) {
        const FT_UInt index = FT_Get_Char_Index(face.face, text[i]);
        if (index == 0 && cellWidth(text[i]) == 0) continue;
        const auto start = std::upper_bound(gridStarts.begin(), gridStarts.end(), i);
        const std::size_t cluster = start == gridStarts.begin() ? i : *std::prev(start);
        glyphs_.push_back({index, static_cast<std::uint32_t>(std::max(cluster, from)),
                           face.advanceOf(index), 0, 0});
    }
    if (!rightToLeft) return;
    std::ranges::reverse(glyphs_);
    // Back to reading order within each cluster: a base before its marks.
    for (auto first = glyphs_.begin(); first != glyphs_.end();) {
        const auto last = std::find_if(first, glyphs_.end(), [&](const ShapedGlyph& g) {
            return g.cluster != first->cluster;
        });
        std::reverse(first, last);
        first = last;
    }
}

} // namespace tintwell::picture
