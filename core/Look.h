// How a document looks beyond the element formats: font, size, background, line numbers and
// tabs, with the limits every program that sets them keeps to.
#pragma once

#include "Color.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tintwell {

// Sizes in half points: 6 to 72 points.
inline constexpr int minHalfPoints = 12;
inline constexpr int maxHalfPoints = 144;
// Tabs expand to the next multiple of a width of at most maxTabWidth; keepTabs keeps them.
inline constexpr int keepTabs = 0;
inline constexpr int maxTabWidth = 16;

struct Look {
    std::string fontName = "Courier New";
    // In half points, minHalfPoints to maxHalfPoints.
    int halfPoints = 20;
    // None: the reader's own page colour.
    std::optional<TColor> background;
    bool lineNumbers = false;
    // 0 keeps tabs; 1 to maxTabWidth expands them to the next multiple.
    int tabWidth = 0;

    bool operator==(const Look&) const = default;
};

inline const Look defaultLook{};

// The RGB value (0x00BBGGRR) the text stands on: the background, or white where the reader's
// page shows, as most readers' pages are.
std::uint32_t pageColor(const Look& look);

} // namespace tintwell
