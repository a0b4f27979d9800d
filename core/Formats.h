// The display style of each element, and the table of the six as the settings store keeps it.
#pragma once

#include "Color.h"
#include "Element.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tintwell {

// Kept in exactly this 8-byte layout: the settings store saves the table as raw bytes.
struct ElementFormat {
    std::uint8_t bold;
    std::uint8_t italic;
    std::uint8_t underline;
    std::uint8_t reserved; // always 0
    TColor color;

    bool operator==(const ElementFormat&) const = default;
};
static_assert(sizeof(ElementFormat) == 8);
static_assert(offsetof(ElementFormat, bold) == 0 && offsetof(ElementFormat, italic) == 1 &&
              offsetof(ElementFormat, underline) == 2 && offsetof(ElementFormat, reserved) == 3 &&
              offsetof(ElementFormat, color) == 4);

using FormatTable = std::array<ElementFormat, elementCount>;

inline constexpr FormatTable defaultFormats = {{
    {0, 0, 0, 0, clWindowText}, // Normal
    {1, 0, 0, 0, clWindowText}, // Keyword
    {0, 0, 0, 0, clRed},        // Numbers
    {0, 0, 0, 0, clFuchsia},    // Text
    {0, 1, 0, 0, clNavy},       // Comment
    {0, 0, 0, 0, clGreen},      // Pragma
}};

inline constexpr std::size_t formatsByteCount = sizeof(ElementFormat) * elementCount;
using FormatsBytes = std::array<std::uint8_t, formatsByteCount>;

// A table as 48 raw bytes, colours little-endian, as the settings value holds it, and back.
FormatsBytes formatsBytes(const FormatTable& formats);
FormatTable formatsFromBytes(std::span<const std::uint8_t, formatsByteCount> bytes);

} // namespace tintwell
