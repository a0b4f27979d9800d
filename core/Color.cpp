#include "Color.h"

#include <algorithm>
#include <cmath>

namespace tintwell {
namespace {

double linearChannel(std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr std::uint32_t grey(std::uint32_t level) {
    return level | (level << 8) | (level << 16);
}

} // namespace

std::uint32_t ResolveColor(TColor color) {
    if (isSystemColor(color)) return systemColor(color & 0xFF);
    return static_cast<std::uint32_t>(color);
}

double relativeLuminance(std::uint32_t bgr) {
    return 0.2126 * linearChannel(bgr) + 0.7152 * linearChannel(bgr >> 8) +
           0.0722 * linearChannel(bgr >> 16);
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t readableGrey(std::uint32_t background) {
    // Step away from mid-grey towards whichever of white and black stands out more from
    // the background (one of them always has 4.5:1 or more) until the grey reads.
    const bool towardsWhite = contrastRatio(grey(0xFF), background) > contrastRatio(0, background);
    const int step = towardsWhite ? 1 : -1;
    int level = 0x80;
    while (level > 0 && level < 0xFF &&
           contrastRatio(grey(static_cast<std::uint32_t>(level)), background) < 4.5)
        level += step;
    return grey(static_cast<std::uint32_t>(level));
}

} // namespace tintwell
