// The style of a render: the six element formats and the look. Every render is given one; the
// tray program keeps the one it loaded from the settings, the converter builds its own. The
// themes (Themes.h) set a style's formats and background at once.
#pragma once

#include "Formats.h"
#include "Look.h"

#include <cstdint>

namespace tintwell {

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

} // namespace tintwell
