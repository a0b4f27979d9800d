// The sizes a picture of code is made at, and the largest it may be.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tintwell::picture {

// Beyond these, programs that take pasted pictures refuse or crawl.
inline constexpr std::int64_t largestSide = 16384;
inline constexpr std::int64_t mostPixels = 100'000'000;

// The limits in words, for messages and help: "at most 16384 pixels wide and high and have
// at most 100 million pixels".
std::string pictureLimits();

// A picture that would pass the limits: none is made. what() gives the reason in words.
class PictureTooLarge : public std::runtime_error {
public:
    PictureTooLarge(std::int64_t width, std::int64_t height);

    // 0 for the width of a picture refused for its height before its lines were measured.
    std::int64_t width() const { return width_; }
    std::int64_t height() const { return height_; }

private:
    std::int64_t width_;
    std::int64_t height_;
};

struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize&) const = default;
};

// The space left blank on every side around the lines: one line's height.
constexpr std::int64_t marginOf(std::int64_t lineHeight) {
    return lineHeight;
}

// The height of a picture of `lines` lines, its margins included.
constexpr std::int64_t pictureHeight(std::int64_t lines, std::int64_t lineHeight) {
    return 2 * marginOf(lineHeight) + lines * lineHeight;
}

// The width of a picture whose widest line is `widest` pixels, its margins included.
constexpr std::int64_t pictureWidth(std::int64_t widest, std::int64_t lineHeight) {
    return 2 * marginOf(lineHeight) + widest;
}

// Throws PictureTooLarge when a picture of this size may not be made.
void checkPictureSize(std::int64_t width, std::int64_t height);

// The font's size in pixels (the em height) at a scale of 1 on a 96 DPI screen, times the
// scale: a point is 1/72 inch, and there are 96 pixels to an inch.
double fontPixelSize(int halfPoints, double scale);

} // namespace tintwell::picture
