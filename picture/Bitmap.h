// The pixels of a picture: 32 bits each, blue, green, red, alpha in memory order (what a
// 32-bit DIB and the imaging component call BGRA), rows top-down with no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tintwell::picture {

// 0x00BBGGRR, as colours are held elsewhere, to an opaque pixel.
constexpr std::uint32_t pixelOf(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Memory for pixels: a large picture's in pages the system may map whole (fewer faults as
// it is first drawn), a small one's as any vector's.
template <class T> struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocatePixels(count * sizeof(T))); }
    void deallocate(T* p, std::size_t count) { freePixels(p, count * sizeof(T)); }
    bool operator==(const PixelAllocator&) const = default;

    static void* allocatePixels(std::size_t bytes);
    static void freePixels(void* p, std::size_t bytes);
};

class Bitmap {
public:
    Bitmap() = default;
    // Filled with one colour (0x00BBGGRR), opaque.
    Bitmap(int width, int height, std::uint32_t bgr);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    std::uint32_t* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    std::span<std::uint32_t> pixels() { return pixels_; }
    std::size_t byteCount() const { return pixels_.size() * sizeof(std::uint32_t); }

    // A rectangle in one colour, cut to the bitmap.
    void fill(int x, int y, int width, int height, std::uint32_t bgr);
    // Covers the pixel by `coverage` (0 none to 255 all) of the colour.
    void blend(int x, int y, std::uint8_t coverage, std::uint32_t bgr);
    // The same for `count` pixels of row y from x on, cut to the bitmap.
    void blendSpan(int x, int y, const std::uint8_t* coverage, int count, std::uint32_t bgr);
    // Lays a premultiplied pixel (blue, green, red, alpha in memory order) over the pixel.
    void composite(int x, int y, std::uint32_t premultiplied);
    // Every pixel opaque (drawing that knows no alpha leaves it 0).
    void makeOpaque();
    // Whether every pixel is.
    bool isOpaque() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

} // namespace tintwell::picture
