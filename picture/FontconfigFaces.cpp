#include "FontconfigFaces.h"

#include <mutex>
#include <stdexcept>

namespace tintwell::picture {
namespace {

// The system's configuration and font list, read once: reading them costs more than most
// pictures take to draw.
FcConfig* config() {
    static const Owned<FcConfig*, FcConfigDestroy> loaded(FcInitLoadConfigAndFonts());
    if (!loaded) throw std::runtime_error("fontconfig could not read its configuration");
    return loaded.get();
}

// Fontconfig's lists are read by many callers; its matching is not documented as safe
// from several threads at once on one configuration.
std::mutex& configLock() {
    static std::mutex lock;
    return lock;
}

// A matched face that fontconfig's configuration marks to be made up: for a request its
// family has no face for, the match carries the regular face with the asked weight and
// slant, and says so only by FC_EMBOLDEN and a slanting FC_MATRIX, which the drawing must
// then apply itself.
bool markedToEmbolden(const FcPattern* font) {
    FcBool embolden = FcFalse;
    return FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
}

bool markedToSlant(const FcPattern* font) {
    FcMatrix* matrix = nullptr;
    return FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
           matrix->xy != 0;
}

std::optional<FaceFile> faceOf(const FcPattern* font, FaceStyle style) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // A face of the sorted list is the file's own description; a match may be made up.
    return FaceFile{reinterpret_cast<const char*>(file), index,
                    style.bold && (weight < FC_WEIGHT_DEMIBOLD || markedToEmbolden(font)),
                    style.italic && (slant == FC_SLANT_ROMAN || markedToSlant(font))};
}

} // namespace

FontconfigFaces::FontconfigFaces(std::string family) : family_(std::move(family)) {}

FontconfigFaces::PatternPtr FontconfigFaces::requestFor(FaceStyle style) const {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) throw std::bad_alloc();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family_.c_str()));
    // Where the family is not installed, a fixed-pitch face takes its place, not the
    // desktop's default proportional one.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::optional<FaceFile> FontconfigFaces::primary(FaceStyle style) {
    const std::lock_guard guard(configLock());
    const PatternPtr request = requestFor(style);
    FcResult result = FcResultNoMatch;
    const PatternPtr font(FcFontMatch(config(), request.get(), &result));
    if (!font) return {};
    return faceOf(font.get(), style);
}

const FcFontSet* FontconfigFaces::sortedFor(FaceStyle style) {
    FontSetPtr& sorted = sorted_[static_cast<std::size_t>(style.index())];
    if (!sorted) {
        const PatternPtr request = requestFor(style);
        FcResult result = FcResultNoMatch;
        // Trimmed: a face that adds no character to those before it is left out.
        sorted.reset(FcFontSort(config(), request.get(), FcTrue, nullptr, &result));
    }
    return sorted.get();
}

std::optional<FaceFile> FontconfigFaces::fallbackFor(char32_t character, FaceStyle style) {
    const std::lock_guard guard(configLock());
    const FcFontSet* sorted = sortedFor(style);
    if (!sorted) return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        if (FcCharSetHasChar(charset, static_cast<FcChar32>(character)))
            return faceOf(sorted->fonts[i], style);
    }
    return {};
}

std::optional<FaceFile> FontconfigFaces::emoji() {
    const std::lock_guard guard(configLock());
    PatternPtr request(FcPatternCreate());
    if (!request) throw std::bad_alloc();
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
    FcPatternAddBool(request.get(), FC_COLOR, FcTrue);
    FcConfigSubstitute(config(), request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr font(FcFontMatch(config(), request.get(), &result));
    FcBool color = FcFalse;
    // Without a colour face the match is some text face: the sequences stay with the others.
    if (!font || FcPatternGetBool(font.get(), FC_COLOR, 0, &color) != FcResultMatch || !color)
        return {};
    return faceOf(font.get(), {});
}

} // namespace tintwell::picture
