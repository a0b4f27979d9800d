// PNG files written here, their pixels compressed by zlib: slices of rows compressed at once
// on several threads, joined into the file's one stream.
#include "Dib.h"
#include "Png.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <zlib.h>

namespace tintwell::picture {
namespace {

// The bytes of rows compressed at a time: a slice's pixels stay in the cache from their
// conversion to their compression, and each slice is compressed on its own, so slices run
// side by side. Each starts from the rows before it as its dictionary, so that the file is
// hardly larger than one compressed in a single pass.
constexpr std::size_t sliceBytes = std::size_t{1} << 20;
constexpr std::size_t dictionaryBytes = std::size_t{32} << 10; // deflate's whole window
constexpr unsigned mostThreads = 4;
// Pictures of text are flat runs of a few colours: row filters shrink them little and cost
// time, and a light zlib level keeps a large picture quick to hand over.
constexpr int compressionLevel = 3;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
                 std::size_t size) {
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0) out.insert(out.end(), data, data + size);
    const auto* checked = out.data() + typeAt;
    appendBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - typeAt))));
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type,
                 std::initializer_list<std::uint8_t> data) {
    appendChunk(out, type, data.begin(), data.size());
}

void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A slice of rows as the file holds them before compression (a filter byte, none, and red,
// green, blue for each pixel) compressed as raw deflate blocks that end on a byte, the last
// slice's ending the stream, so that slices join by concatenation.
struct Slice {
    int first = 0; // rows
    int last = 0;
    std::vector<std::uint8_t> deflated;
    std::uint32_t adler = 1;
    std::size_t rawSize = 0;
};

// Each thread's zlib state and buffers, reused from slice to slice.
class SliceCompressor {
public:
    SliceCompressor() {
        if (deflateInit2(&stream_, compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::runtime_error("the PNG encoder could not start");
    }
    SliceCompressor(const SliceCompressor&) = delete;
    SliceCompressor& operator=(const SliceCompressor&) = delete;
    ~SliceCompressor() { deflateEnd(&stream_); }

    // `channels`: 3 for red, green, blue; 4 with alpha after them.
    bool compress(const Bitmap& bitmap, Slice& slice, std::size_t channels) {
        const std::size_t stride = 1 + channels * static_cast<std::size_t>(bitmap.width());
        // The rows before the slice that fill the dictionary, converted again here.
        const int before =
            std::min(slice.first, static_cast<int>((dictionaryBytes + stride - 1) / stride));
        convert(bitmap, slice.first - before, slice.last, stride, channels);
        const std::size_t skipped = static_cast<std::size_t>(before) * stride;
        const std::uint8_t* rows = raw_.data() + skipped;
        slice.rawSize = raw_.size() - skipped;
        slice.adler =
            static_cast<std::uint32_t>(adler32(1, rows, static_cast<uInt>(slice.rawSize)));

        if (deflateReset(&stream_) != Z_OK) return false;
        const std::size_t dictionary = std::min(skipped, dictionaryBytes);
        if (dictionary > 0 && deflateSetDictionary(&stream_, rows - dictionary,
                                                   static_cast<uInt>(dictionary)) != Z_OK)
            return false;
        deflated_.resize(deflateBound(&stream_, static_cast<uLong>(slice.rawSize)) + 16);
        stream_.next_in = const_cast<Bytef*>(rows);
        stream_.avail_in = static_cast<uInt>(slice.rawSize);
        stream_.next_out = deflated_.data();
        stream_.avail_out = static_cast<uInt>(deflated_.size());
        const bool end = slice.last == bitmap.height();
        const int result = deflate(&stream_, end ? Z_FINISH : Z_SYNC_FLUSH);
        if (end ? result != Z_STREAM_END : result != Z_OK || stream_.avail_in != 0) return false;
        slice.deflated.assign(deflated_.begin(),
                              deflated_.end() - static_cast<std::ptrdiff_t>(stream_.avail_out));
        return true;
    }

private:
    void convert(const Bitmap& bitmap, int first, int last, std::size_t stride,
                 std::size_t channels) {
        const auto width = static_cast<std::size_t>(bitmap.width());
        raw_.resize(stride * static_cast<std::size_t>(last - first));
        std::uint8_t* out = raw_.data();
        for (int y = first; y < last; ++y) {
            *out++ = 0; // no filter
            const std::uint32_t* in = bitmap.row(y);
            for (std::size_t x = 0; x < width; ++x, out += channels) {
                out[0] = static_cast<std::uint8_t>(in[x] >> 16); // red
                out[1] = static_cast<std::uint8_t>(in[x] >> 8);  // green
                out[2] = static_cast<std::uint8_t>(in[x]);       // blue
                if (channels == 4) out[3] = static_cast<std::uint8_t>(in[x] >> 24);
            }
        }
    }

    z_stream stream_{};
    std::vector<std::uint8_t> raw_;
    std::vector<std::uint8_t> deflated_;
};

// Every slice compressed, on up to `mostThreads` threads; false when zlib failed on one.
bool compressSlices(const Bitmap& bitmap, std::vector<Slice>& slices, std::size_t channels) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        try {
            SliceCompressor compressor;
            for (std::size_t s = next++; s < slices.size() && !failed; s = next++)
                if (!compressor.compress(bitmap, slices[s], channels)) failed = true;
        } catch (...) {
            failed = true;
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto helpers = static_cast<std::size_t>(std::min(cores, mostThreads) - 1);
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < std::min(helpers, slices.size() - 1); ++i)
        threads.emplace_back(work);
    work();
    threads.clear(); // joined
    return !failed;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, double scale) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        throw std::runtime_error("the PNG encoder failed: a picture has no pixels");
    // A framed picture's backdrop is transparent; text alone is opaque, and smaller as RGB.
    const bool opaque = bitmap.isOpaque();
    const std::size_t channels = opaque ? 3 : 4;
    const std::size_t stride = 1 + channels * static_cast<std::size_t>(bitmap.width());
    const int rowsPerSlice = static_cast<int>((sliceBytes + stride - 1) / stride);
    std::vector<Slice> slices;
    for (int first = 0; first < bitmap.height(); first += rowsPerSlice)
        slices.push_back({first, std::min(bitmap.height(), first + rowsPerSlice), {}, 1, 0});
    if (!compressSlices(bitmap, slices, channels))
        throw std::runtime_error("the PNG encoder failed");

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<std::uint8_t, 13> header{};
    putBigEndian(header.data(), static_cast<std::uint32_t>(bitmap.width()));
    putBigEndian(header.data() + 4, static_cast<std::uint32_t>(bitmap.height()));
    header[8] = 8;              // bits per channel
    header[9] = opaque ? 2 : 6; // RGB, or RGB with alpha
    appendChunk(out, "IHDR", header.data(), header.size());
    // The theme's colours are sRGB: colour-managed programs show them unchanged.
    appendChunk(out, "sRGB", {0}); // perceptual
    std::array<std::uint8_t, 9> density{};
    const auto perMetre = static_cast<std::uint32_t>(pixelsPerMetre(scale));
    putBigEndian(density.data(), perMetre);
    putBigEndian(density.data() + 4, perMetre);
    density[8] = 1; // per metre
    appendChunk(out, "pHYs", density.data(), density.size());

    // One zlib stream: its header, the slices' blocks and the checksum of all rows.
    std::vector<std::uint8_t> stream = {0x78, 0x5E};
    std::size_t size = stream.size() + 4;
    for (const Slice& slice : slices)
        size += slice.deflated.size();
    stream.reserve(size);
    uLong adler = 1;
    for (const Slice& slice : slices) {
        stream.insert(stream.end(), slice.deflated.begin(), slice.deflated.end());
        adler = adler32_combine(adler, slice.adler, static_cast<z_off_t>(slice.rawSize));
    }
    appendBigEndian(stream, static_cast<std::uint32_t>(adler));
    out.reserve(out.size() + stream.size() + 32);
    appendChunk(out, "IDAT", stream.data(), stream.size());
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace tintwell::picture
