/*
 * Opens the shaping library at run time and fills a table of function pointers from it. The first
 * call of get() loads the file and binds each name in turn; a table is handed out only when every
 * name was found, so callers need to test just the one pointer.
 */
#include "HarfBuzz.h"

#include <cstdio>
#include <cstdlib>

namespace tintwell::picture {
namespace {

// The soname of the package the headers come from: the interface they declare.
constexpr const char* installedLibrary = "libharfbuzz.so.0";

// The pointer takes its type from the member passed in, so the cast follows the header's
// declaration; the symbol itself carries no type to check against.
template <class Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const HarfBuzz* HarfBuzz::get() {
    // Initialised once, even with several threads calling. A failure is kept as null too, so the
    // load is not tried again and the warning appears once.
    static const std::unique_ptr<HarfBuzz> loaded = [] {
        const char* chosen = std::getenv("TINTWELL_HARFBUZZ");
        std::string reason;
        // A variable set to nothing counts as unset.
        std::unique_ptr<HarfBuzz> harfBuzz =
            load(chosen && *chosen ? chosen : installedLibrary, reason);
        if (!harfBuzz)
            std::fprintf(stderr,
                         "tintwell: warning: HarfBuzz cannot be loaded (%s): characters that "
                         "need shaping are drawn one at a time, unjoined\n",
                         reason.c_str());
        return harfBuzz;
    }();
    return loaded.get();
}

std::unique_ptr<HarfBuzz> HarfBuzz::load(const std::string& file, std::string& reason) {
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<HarfBuzz> harfBuzz(new HarfBuzz);
    // Its own symbols stay its own: nothing it brings can stand in for ours.
    harfBuzz->library_.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (harfBuzz->library_ && harfBuzz->bindAll()) return harfBuzz;
    // Read before returning, as destroying the half-filled object closes the library and could
    // replace the message. It covers a failed open and a missing symbol alike.
    const char* error = dlerror();
    reason = error ? error : file;
    return nullptr;
}

bool HarfBuzz::bindAll() {
    void* library = library_.get();
// For shape this looks up "hb_shape" and stores it in the member shape.
#define TINTWELL_HB_BIND(name) bind(library, "hb_" #name, name)
    // The chain stops at the first name not found, so the error reported is that name's.
    return TINTWELL_HB_BIND(blob_create_from_file) && TINTWELL_HB_BIND(blob_destroy) &&
           TINTWELL_HB_BIND(face_create) && TINTWELL_HB_BIND(face_set_upem) &&
           TINTWELL_HB_BIND(face_destroy) && TINTWELL_HB_BIND(font_create) &&
           TINTWELL_HB_BIND(font_create_sub_font) && TINTWELL_HB_BIND(font_set_scale) &&
           TINTWELL_HB_BIND(font_set_var_coords_normalized) && TINTWELL_HB_BIND(font_set_funcs) &&
           TINTWELL_HB_BIND(font_destroy) && TINTWELL_HB_BIND(font_funcs_create) &&
           TINTWELL_HB_BIND(font_funcs_set_nominal_glyph_func) &&
           TINTWELL_HB_BIND(font_funcs_set_variation_glyph_func) &&
           TINTWELL_HB_BIND(font_funcs_set_glyph_h_advances_func) &&
           TINTWELL_HB_BIND(font_funcs_set_glyph_h_kerning_func) &&
           TINTWELL_HB_BIND(font_funcs_set_glyph_extents_func) &&
           TINTWELL_HB_BIND(font_funcs_make_immutable) && TINTWELL_HB_BIND(font_funcs_destroy) &&
           TINTWELL_HB_BIND(buffer_create) && TINTWELL_HB_BIND(buffer_reset) &&
           TINTWELL_HB_BIND(buffer_add_utf32) &&
           TINTWELL_HB_BIND(buffer_guess_segment_properties) &&
           TINTWELL_HB_BIND(buffer_set_direction) && TINTWELL_HB_BIND(buffer_get_glyph_infos) &&
           TINTWELL_HB_BIND(buffer_get_glyph_positions) && TINTWELL_HB_BIND(buffer_destroy) &&
           TINTWELL_HB_BIND(feature_from_string) && TINTWELL_HB_BIND(shape);
#undef TINTWELL_HB_BIND
}

} // namespace tintwell::picture
