/*
 * Refuses pictures beyond the size limits and converts font sizes to pixels; the exception's
 * message and the limits text are built from the same constants the check compares against.
 */
#include "Geometry.h"

#include <string>

namespace tintwell::picture {
namespace {

std::string reasonFor(std::int64_t width, std::int64_t height) {
    // Where a side is too long the other may not be measured yet.
    std::string size;
    if (width > largestSide)
        size = std::to_string(width) + " pixels wide";
    else if (height > largestSide)
        size = std::to_string(height) + " pixels high";
    else
        size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return "the picture would be " + size + "; a picture may be " + pictureLimits();
}

// "100 million" rather than "100000000", which is hard to read.
std::string pixelCount(std::int64_t pixels) {
    constexpr std::int64_t million = 1'000'000;
    if (pixels % million == 0) return std::to_string(pixels / million) + " million";
    return std::to_string(pixels);
}

} // namespace

std::string pictureLimits() {
    return "at most " + std::to_string(largestSide) + " pixels wide and high and have at most " +
           pixelCount(mostPixels) + " pixels";
}

PictureTooLarge::PictureTooLarge(std::int64_t width, std::int64_t height)
    : std::runtime_error(reasonFor(width, height)), width_(width), height_(height) {}

void checkPictureSize(std::int64_t width, std::int64_t height) {
    // The sides are tested first, so the product is formed only from sides within the limit and
    // cannot overflow. At 16384 wide, 6103 rows pass (99,991,552 pixels) and 6104 do not
    // (100,007,936).
    if (width > largestSide || height > largestSide || width * height > mostPixels)
        throw PictureTooLarge(width, height);
}

double fontPixelSize(int halfPoints, double scale) {
    // Dividing by 2.0 keeps the odd half point: 21 is 10.5 points, 14 pixels at scale 1.
    return halfPoints / 2.0 * 96.0 / 72.0 * scale;
}

} // namespace tintwell::picture
