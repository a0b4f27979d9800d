#include "Geometry.h"

#include <string>

namespace tintwell::picture {
namespace {

std::string reasonFor(std::int64_t width, std::int64_t height) {
    return "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a picture may be at most 16384 pixels wide and high and have at most "
           "100 million pixels";
}

} // namespace

PictureTooLarge::PictureTooLarge(std::int64_t width, std::int64_t height)
    : std::runtime_error(reasonFor(width, height)), width_(width), height_(height) {}

void checkPictureSize(std::int64_t width, std::int64_t height) {
    if (width > largestSide || height > largestSide || width * height > mostPixels)
        throw PictureTooLarge(width, height);
}

double fontPixelSize(int halfPoints, double scale) {
    return halfPoints / 2.0 * 96.0 / 72.0 * scale;
}

} // namespace tintwell::picture
