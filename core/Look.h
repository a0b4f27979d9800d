// How a document looks beyond the element formats: font, size, background, line numbers,
// tabs, and the themes that set the formats and the background at once.
#pragma once

#include "Color.h"
#include "Formats.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tintwell {

enum class Theme : std::uint8_t { Classic = 0, Light = 1, Dark = 2 };

struct Look {
    std::string fontName = "Courier New";
    // In half points, 12 to 144 (6 to 72 points).
    int halfPoints = 20;
    // None: the reader's own page colour.
    std::optional<TColor> background;
    bool lineNumbers = false;
    // 0 keeps tabs; 1 to 16 expands them to the next multiple.
    int tabWidth = 0;

    bool operator==(const Look&) const = default;
};

inline const Look defaultLook{};

// Program-wide and mutable like Formats: the options panel edits it, the writers read it at
// every render.
extern Look CurrentLook;

// Sets the six element formats and CurrentLook's background to the theme's; the other
// settings of the look stay.
void applyTheme(Theme theme);

} // namespace tintwell
