// The style of a render: the six element formats and the look. Every render is given one; the
// tray program keeps the one it loaded from the settings, the converter builds its own.
#pragma once

#include "Formats.h"
#include "Look.h"

#include <cstdint>

namespace tintwell {

enum class Theme : std::uint8_t { Classic = 0, Light = 1, Dark = 2 };

struct Style {
    FormatTable formats = defaultFormats;
    Look look;

    ElementFormat& operator[](Element e) { return formats[static_cast<std::size_t>(toInt(e))]; }
    const ElementFormat& operator[](Element e) const {
        return formats[static_cast<std::size_t>(toInt(e))];
    }

    bool operator==(const Style&) const = default;
};

inline const Style defaultStyle{};

// Sets the six element formats and the background to the theme's; the rest of the look stays.
void applyTheme(Style& style, Theme theme);

} // namespace tintwell
