// A picture as a PNG file: written here with zlib off Windows, by the imaging component on
// Windows.
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace tintwell::picture {

// 8-bit RGB where every pixel is opaque, else RGB with alpha (not premultiplied), marked as sRGB,
// with the resolution of `scale` times 96 DPI. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, double scale);

} // namespace tintwell::picture
