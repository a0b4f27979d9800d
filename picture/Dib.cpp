#include "Dib.h"

#include <cmath>
#include <cstring>

namespace tintwell::picture {
namespace {

constexpr std::uint32_t biRgb = 0;

// The value passes through 32 bits, so T may be at most four bytes wide.
template <class T> void putLittleEndian(std::uint8_t* at, T value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A pixel laid over white, opaque: readers of CF_DIB take no alpha, or take it wrongly.
std::uint32_t onWhite(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF) return pixel;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (pixel >> shift) & 0xFF;
        out |= ((c * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

std::int32_t pixelsPerMetre(double scale) {
    // At scale 1, 96 / 0.0254 is 3779.53, which rounds to 3780.
    return static_cast<std::int32_t>(std::lround(96.0 * scale / 0.0254));
}

std::vector<std::uint8_t> packedDib(const Bitmap& bitmap, double scale) {
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width()) * 4;
    std::vector<std::uint8_t> dib(dibHeaderSize +
                                  rowBytes * static_cast<std::size_t>(bitmap.height()));
    std::uint8_t* h = dib.data();
    putLittleEndian<std::uint32_t>(h, dibHeaderSize);      // biSize
    putLittleEndian<std::int32_t>(h + 4, bitmap.width());  // biWidth
    putLittleEndian<std::int32_t>(h + 8, bitmap.height()); // biHeight
    putLittleEndian<std::uint16_t>(h + 12, 1);             // biPlanes
    putLittleEndian<std::uint16_t>(h + 14, 32);            // biBitCount
    putLittleEndian<std::uint32_t>(h + 16, biRgb);         // biCompression
    putLittleEndian<std::uint32_t>(h + 20, static_cast<std::uint32_t>(dib.size() - dibHeaderSize));
    putLittleEndian<std::int32_t>(h + 24, pixelsPerMetre(scale)); // biXPelsPerMeter
    putLittleEndian<std::int32_t>(h + 28, pixelsPerMetre(scale)); // biYPelsPerMeter
    // biClrUsed and biClrImportant stay 0: no colour table.
    std::uint8_t* out = dib.data() + dibHeaderSize;
    for (int y = bitmap.height() - 1; y >= 0; --y, out += rowBytes) {
        // Byte for byte the memory order of a pixel: blue, green, red, alpha.
        const std::uint32_t* in = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x)
            putLittleEndian<std::uint32_t>(out + 4 * static_cast<std::size_t>(x), onWhite(in[x]));
    }
    return dib;
}

} // namespace tintwell::picture
