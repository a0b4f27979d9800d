// Reads a PNG file back into pixels, with the platform's own decoder (libpng, or the
// imaging component on Windows), so that a test sees the file as other programs will.
#pragma once

#include "picture/Bitmap.h"

#include <cstdint>
#include <vector>

namespace tintwell::picture::test {

// Throws std::runtime_error when the bytes are not a PNG file the decoder reads.
Bitmap decodePng(const std::vector<std::uint8_t>& png);

} // namespace tintwell::picture::test
