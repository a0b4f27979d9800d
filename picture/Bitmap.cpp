/*
 * Paints into a top-down pixel buffer: plain rectangles, one colour through a coverage value, and
 * pixels that bring their own alpha. What falls outside the bitmap is dropped, so callers may draw
 * across its edges. Both ways of mixing leave the pixel opaque and ignore the alpha it had.
 */
#include "Bitmap.h"

#include <algorithm>

namespace tintwell::picture {
namespace {

// With 200 under, 50 over and coverage 100, (31000 + 5000 + 127) / 255 gives 141.
std::uint32_t mixChannel(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    // Rounded, so that full coverage gives exactly the colour and none leaves the pixel.
    return (under * (255 - coverage) + over * coverage + 127) / 255;
}

} // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t bgr)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixelOf(bgr)) {}

void Bitmap::fill(int x, int y, int width, int height, std::uint32_t bgr) {
    const int left = std::max(x, 0), right = std::min(x + width, width_);
    const int top = std::max(y, 0), bottom = std::min(y + height, height_);
    // A rectangle wholly beside the bitmap leaves left past right; the max makes that an empty
    // range, not a reversed one.
    for (int r = top; r < bottom; ++r)
        std::fill(row(r) + left, row(r) + std::max(left, right), pixelOf(bgr));
}

void Bitmap::blend(int x, int y, std::uint8_t coverage, std::uint32_t bgr) {
    if (coverage == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = row(y)[x];
    const std::uint32_t over = pixelOf(bgr);
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        mixed |= mixChannel((p >> shift) & 0xFF, (over >> shift) & 0xFF, coverage) << shift;
    p = mixed;
}

void Bitmap::composite(int x, int y, std::uint32_t premultiplied) {
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = row(y)[x];
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t over = (premultiplied >> shift) & 0xFF;
        const std::uint32_t under = (p >> shift) & 0xFF;
        // The colour already holds its alpha, so only the pixel under it is weighted. The cap
        // stops a sum above 255 from carrying into the next channel.
        mixed |= std::min<std::uint32_t>(255, over + (under * (255 - alpha) + 127) / 255) << shift;
    }
    p = mixed;
}

void Bitmap::makeOpaque() {
    for (std::uint32_t& p : pixels_)
        p |= 0xFF000000u;
}

} // namespace tintwell::picture
