// Font files as fontconfig finds them: the look's font by its family name (or, where it is
// not installed, the fixed-pitch face fontconfig puts in its place), and for a character
// that face lacks, the best face whose character set has it.
#pragma once

#include "TextPainter.h"
#include "core/Owned.h"

#include <array>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <string>

namespace tintwell::picture {

// One face of a font file, and whether it is drawn heavier or slanted than it is.
struct FaceFile {
    std::string path;
    int index = 0;
    bool embolden = false; // bold asked for, the face is not
    bool oblique = false;  // italic asked for, the face is upright

    bool operator==(const FaceFile&) const = default;
};

class FontconfigFaces {
public:
    explicit FontconfigFaces(std::string family);

    // The face fontconfig matches for the family in the style; empty when it finds none.
    std::optional<FaceFile> primary(FaceStyle style);
    // The first face, in fontconfig's order of preference for the family and style, whose
    // character set holds the character; empty when no installed face has it.
    std::optional<FaceFile> fallbackFor(char32_t character, FaceStyle style);
    // The colour face fontconfig gives for emoji; empty when none is installed.
    std::optional<FaceFile> emoji();

private:
    using PatternPtr = Owned<FcPattern*, FcPatternDestroy>;
    using FontSetPtr = Owned<FcFontSet*, FcFontSetDestroy>;

    PatternPtr requestFor(FaceStyle style) const;
    const FcFontSet* sortedFor(FaceStyle style);

    std::string family_;
    std::array<FontSetPtr, faceStyleCount> sorted_; // by FaceStyle::index(), made when first needed
};

} // namespace tintwell::picture
