// PNG files written by libpng.
#include "Dib.h"
#include "Png.h"

#include <csetjmp>
#include <png.h>
#include <stdexcept>

namespace tintwell::picture {
namespace {

// Owns libpng's write state.
class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) throw std::runtime_error("the PNG encoder could not start");
    }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Between setjmp and longjmp only plain data lives: no object with a destructor is made
// in this function, so libpng's error jump skips none.
bool writePng(png_structp png, png_infop info, const Bitmap& bitmap, double scale,
              std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = static_cast<png_uint_32>(pixelsPerMetre(scale));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    // Pictures of text are flat runs of a few colours: row filters shrink them little and
    // cost most of the time, and a light zlib level keeps a large picture quick to hand over.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // The pixels are blue, green, red and an opaque fourth byte, which the file leaves out.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < bitmap.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(bitmap.row(y)));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, double scale) {
    std::vector<std::uint8_t> out;
    out.reserve(bitmap.byteCount() / 8);
    PngWriter writer;
    if (!writePng(writer.png(), writer.info(), bitmap, scale, out))
        throw std::runtime_error("the PNG encoder failed");
    return out;
}

} // namespace tintwell::picture
