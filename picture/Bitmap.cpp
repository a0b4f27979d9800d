/*
 * Holds a picture's pixels and draws into them in place. Large buffers come from huge-page memory
 * and small ones from the ordinary heap, through the allocator that the pixel vector calls. The
 * drawing methods cut their area to the bitmap first, then reach the pixels through row(), which
 * checks nothing. Whatever they write is opaque, so the old pixel's alpha plays no part in the
 * mixing.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace tintwell::picture {
namespace {

// Adding 127 before dividing rounds to nearest: 10 under 200 at coverage 128 gives 26997 / 255 =
// 105.
std::uint32_t mixChannel(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    // Rounded, so that full coverage gives exactly the colour and none leaves the pixel.
    return (under * (255 - coverage) + over * coverage + 127) / 255;
}

#ifndef _WIN32
constexpr std::size_t hugePage = std::size_t{2} << 20;
#endif

} // namespace

template <class T> void* PixelAllocator<T>::allocatePixels(std::size_t bytes) {
#ifndef _WIN32
    // freePixels must make this same test on the same unrounded byte count, as it decides between
    // free and operator delete.
    if (bytes >= 2 * hugePage) {
        // The size goes up to a whole number of huge pages, as aligned_alloc may require a
        // multiple of the alignment: 5 MiB becomes 6 MiB.
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        void* p = std::aligned_alloc(hugePage, rounded);
        if (!p) throw std::bad_alloc();
        madvise(p, rounded, MADV_HUGEPAGE); // a hint: without it the pages are smaller
        return p;
    }
#endif
    return ::operator new(bytes);
}

template <class T> void PixelAllocator<T>::freePixels(void* p, [[maybe_unused]] std::size_t bytes) {
#ifndef _WIN32
    if (bytes >= 2 * hugePage) {
        std::free(p);
        return;
    }
#endif
    ::operator delete(p);
}

// The two members are defined in this file, not in the header, so a further pixel type needs its
// own line here.
template struct PixelAllocator<std::uint32_t>;

Bitmap::Bitmap(int width, int height, std::uint32_t bgr)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixelOf(bgr)) {}

void Bitmap::fill(int x, int y, int width, int height, std::uint32_t bgr) {
    const int left = std::max(x, 0), right = std::min(x + width, width_);
    const int top = std::max(y, 0), bottom = std::min(y + height, height_);
    // A rectangle wholly outside can leave right below left; the max makes that an empty range,
    // not a reversed one.
    for (int r = top; r < bottom; ++r)
        std::fill(row(r) + left, row(r) + std::max(left, right), pixelOf(bgr));
}

void Bitmap::blend(int x, int y, std::uint8_t coverage, std::uint32_t bgr) {
    if (coverage == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = row(y)[x];
    const std::uint32_t over = pixelOf(bgr);
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        mixed |= mixChannel((p >> shift) & 0xFF, (over >> shift) & 0xFF, coverage) << shift;
    p = mixed;
}

void Bitmap::blendSpan(int x, int y, const std::uint8_t* coverage, int count, std::uint32_t bgr) {
    if (y < 0 || y >= height_) return;
    // Indexes into coverage, not columns: with x = -3, count 10 and width 5 they run from 3 to 7,
    // which are columns 0 to 4.
    const int first = std::max(0, -x), last = std::min(count, width_ - x);
    const std::uint32_t over = pixelOf(bgr);
    const std::uint32_t red = (over >> 16) & 0xFF, green = (over >> 8) & 0xFF, blue = over & 0xFF;
    std::uint32_t* pixels = row(y) + x;
    for (int i = first; i < last; ++i) {
        const std::uint32_t c = coverage[i];
        if (c == 0) continue;
        if (c == 255) {
            pixels[i] = over;
            continue;
        }
        const std::uint32_t p = pixels[i];
        pixels[i] = 0xFF000000u | mixChannel((p >> 16) & 0xFF, red, c) << 16 |
                    mixChannel((p >> 8) & 0xFF, green, c) << 8 | mixChannel(p & 0xFF, blue, c);
    }
}

void Bitmap::composite(int x, int y, std::uint32_t premultiplied) {
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = row(y)[x];
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t over = (premultiplied >> shift) & 0xFF;
        const std::uint32_t under = (p >> shift) & 0xFF;
        // The colour already carries its alpha, so only the pixel below is scaled: 100 at alpha
        // 128 over 200 gives 100 + 100 = 200. The cap keeps a colour larger than its alpha from
        // spilling into the next channel.
        mixed |= std::min<std::uint32_t>(255, over + (under * (255 - alpha) + 127) / 255) << shift;
    }
    p = mixed;
}

bool Bitmap::isOpaque() const {
    // True for a bitmap with no pixels.
    return std::ranges::all_of(pixels_, [](std::uint32_t p) { return (p >> 24) == 0xFF; });
}

void Bitmap::makeOpaque() {
    for (std::uint32_t& p : pixels_)
        p |= 0xFF000000u;
}

} // namespace tintwell::picture
