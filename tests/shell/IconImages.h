// Icon pictures as the tests compare them: the images an icon resource stores, the picture
// of a loaded icon, and how far one picture is from another scaled to its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::test {

struct IconPixel {
    // Premultiplied by alpha, so that transparent pixels compare equal whatever their colour.
    std::uint8_t b, g, r, a;
    bool operator==(const IconPixel&) const = default;
};

struct IconImage {
    int size = 0;
    int bitCount = 0;
    // Top row first.
    std::vector<IconPixel> pixels;
};

// The images of the icon group `name` in `module`, in the order the group lists them; empty
// when there is no such group or an image is not a 32-bit bitmap.
std::vector<IconImage> iconGroupImages(HMODULE module, const char* name);
// The picture of a loaded icon; size 0 when it cannot be read.
IconImage iconPicture(HICON icon);
// The name of the first icon group in `module` (the one the shell shows for a program).
std::string firstIconGroup(HMODULE module);

// `image` made `size` pixels square by averaging the area each new pixel covers, as a
// picture scaled down by an image editor would be.
IconImage averagedDown(const IconImage& image, int size);
// `image` made `size` pixels square by taking the pixel under each new pixel's centre.
IconImage sampledDown(const IconImage& image, int size);
// The share of pixels where two pictures of one size differ clearly (by more than a quarter
// of the range in a channel).
double shareOfDifferentPixels(const IconImage& a, const IconImage& b);
// The share of pixels that are not transparent.
double coverage(const IconImage& image);

} // namespace tintwell::test
