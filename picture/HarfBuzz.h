// HarfBuzz, loaded from its shared library the first time a picture has text to shape, so
// that a program linked statically starts without it and without the libraries it brings
// (its own FreeType among them: none of our FreeType objects is handed to it). Only the
// functions the painter calls are looked up. Where the library cannot be loaded, text is
// drawn a glyph per character instead, and one line on standard error says so.
#pragma once

#include "core/Owned.h"

#include <dlfcn.h>
#include <hb.h>
#include <memory>
#include <string>

namespace tintwell::picture {

class HarfBuzz {
public:
    // The library, loaded on the first call; null where it cannot be loaded. The file is
    // TINTWELL_HARFBUZZ where that is set (a name that is not there shows the fallback),
    // otherwise the soname of the system's package.
    static const HarfBuzz* get();

    HarfBuzz(const HarfBuzz&) = delete;
    HarfBuzz& operator=(const HarfBuzz&) = delete;

    // The functions, named as in hb.h without the prefix.
    decltype(&hb_blob_create_from_file) blob_create_from_file = nullptr;
    decltype(&hb_blob_destroy) blob_destroy = nullptr;
    decltype(&hb_face_create) face_create = nullptr;
    decltype(&hb_face_set_upem) face_set_upem = nullptr;
    decltype(&hb_face_destroy) face_destroy = nullptr;
    decltype(&hb_font_create) font_create = nullptr;
    decltype(&hb_font_create_sub_font) font_create_sub_font = nullptr;
    decltype(&hb_font_set_scale) font_set_scale = nullptr;
    decltype(&hb_font_set_var_coords_normalized) font_set_var_coords_normalized = nullptr;
    decltype(&hb_font_set_funcs) font_set_funcs = nullptr;
    decltype(&hb_font_destroy) font_destroy = nullptr;
    decltype(&hb_font_funcs_create) font_funcs_create = nullptr;
    decltype(&hb_font_funcs_set_nominal_glyph_func) font_funcs_set_nominal_glyph_func = nullptr;
    decltype(&hb_font_funcs_set_variation_glyph_func) font_funcs_set_variation_glyph_func = nullptr;
    decltype(&hb_font_funcs_set_glyph_h_advances_func) font_funcs_set_glyph_h_advances_func =
        nullptr;
    decltype(&hb_font_funcs_set_glyph_h_kerning_func) font_funcs_set_glyph_h_kerning_func = nullptr;
    decltype(&hb_font_funcs_set_glyph_extents_func) font_funcs_set_glyph_extents_func = nullptr;
    decltype(&hb_font_funcs_make_immutable) font_funcs_make_immutable = nullptr;
    decltype(&hb_font_funcs_destroy) font_funcs_destroy = nullptr;
    decltype(&hb_buffer_create) buffer_create = nullptr;
    decltype(&hb_buffer_reset) buffer_reset = nullptr;
    decltype(&hb_buffer_add_utf32) buffer_add_utf32 = nullptr;
    decltype(&hb_buffer_guess_segment_properties) buffer_guess_segment_properties = nullptr;
    decltype(&hb_buffer_set_direction) buffer_set_direction = nullptr;
    decltype(&hb_buffer_get_glyph_infos) buffer_get_glyph_infos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) buffer_get_glyph_positions = nullptr;
    decltype(&hb_buffer_destroy) buffer_destroy = nullptr;
    decltype(&hb_feature_from_string) feature_from_string = nullptr;
    decltype(&hb_shape) shape = nullptr;

private:
    HarfBuzz() = default;
    // The library at `file` with every function found; null with the reason otherwise.
    static std::unique_ptr<HarfBuzz> load(const std::string& file, std::string& reason);
    bool bindAll();

    Owned<void*, dlclose> library_;
};

// A HarfBuzz object, destroyed by the loaded library's own function.
template <class T> using HbOwned = std::unique_ptr<T, void (*)(T*)>;

} // namespace tintwell::picture
