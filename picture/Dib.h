// A picture as a packed device-independent bitmap, the form the clipboard's CF_DIB holds.
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace tintwell::picture {

inline constexpr std::size_t dibHeaderSize = 40; // BITMAPINFOHEADER

// A BITMAPINFOHEADER (32 bits a pixel, BI_RGB, no colour table) and the rows bottom-up, as
// the height is positive: the form that every reader of CF_DIB takes, where some misread a
// negative (top-down) height. The fourth byte of each pixel is 255, as some readers take
// it for alpha: a pixel that is not opaque is laid over white. The resolution says the picture was
// drawn at `scale` times 96 DPI.
std::vector<std::uint8_t> packedDib(const Bitmap& bitmap, double scale);

// Pixels per metre at `scale` times 96 pixels to the inch.
std::int32_t pixelsPerMetre(double scale);

} // namespace tintwell::picture
