// A picture as a PNG file: libpng writes it off Windows, the imaging component on Windows.
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace tintwell::picture {

// 8-bit RGB (the pixels are opaque), with the resolution of `scale` times 96 DPI. Throws
// std::runtime_error when the encoder fails.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, double scale);

} // namespace tintwell::picture
