/*
 * Decodes PNG bytes in memory through libpng's simplified interface: the header is read first, and
 * its width and height size the bitmap that the pixels are then written into.
 */
#include "PictureRules.h"

#include <png.h>
#include <stdexcept>

namespace tintwell::picture::test {

Bitmap decodePng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::runtime_error(std::string("libpng cannot read the file: ") + image.message);
    // Set between the two read calls, so that libpng converts whatever the file holds to four
    // bytes a pixel.
    image.format = PNG_FORMAT_BGRA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    // A row stride of 0 means rows packed without gaps.
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels().data(), 0, nullptr))
        throw std::runtime_error(std::string("libpng cannot read the pixels: ") + image.message);
    return bitmap;
}

} // namespace tintwell::picture::test
