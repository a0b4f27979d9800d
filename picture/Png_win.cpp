// PNG files written by the Windows Imaging Component.
#include "ComApartment.h"
#include "Dib.h"
#include "Png.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <wincodec.h>
#include <wrl/client.h>

namespace tintwell::picture {
namespace {

using Microsoft::WRL::ComPtr;

// A failing HRESULT becomes an exception whose text ends in `step`, so each step is worded to
// follow "failed to". Success codes other than S_OK pass.
void check(HRESULT result, const char* step) {
    if (FAILED(result)) throw std::runtime_error(std::string("the PNG encoder failed to ") + step);
}

// Rows handed to the encoder at a time, as 24-bit pixels: the file has no alpha to keep.
constexpr int rowsPerWrite = 256;

// `channels`: 3 for blue, green, red; 4 with alpha after them, as the bitmap holds them.
void writeRows(IWICBitmapFrameEncode& frame, const Bitmap& bitmap, UINT channels) {
    const UINT stride = (static_cast<UINT>(bitmap.width()) * channels + 3) & ~3u;
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * rowsPerWrite);
    for (int first = 0; first < bitmap.height(); first += rowsPerWrite) {
        const int count = std::min(rowsPerWrite, bitmap.height() - first);
        for (int r = 0; r < count; ++r) {
            const std::uint32_t* in = bitmap.row(first + r);
            BYTE* out = rows.data() + static_cast<std::size_t>(r) * stride;
            for (int x = 0; x < bitmap.width(); ++x, out += channels) {
                out[0] = static_cast<BYTE>(in[x]);       // blue
                out[1] = static_cast<BYTE>(in[x] >> 8);  // green
                out[2] = static_cast<BYTE>(in[x] >> 16); // red
                if (channels == 4) out[3] = static_cast<BYTE>(in[x] >> 24);
            }
        }
        check(frame.WritePixels(static_cast<UINT>(count), stride, stride * static_cast<UINT>(count),
                                rows.data()),
              "take the pixels");
    }
}

// The stream owns the memory block and frees it when it is released, so the bytes are copied out
// while the caller still holds the stream.
std::vector<std::uint8_t> streamBytes(IStream& stream) {
    HGLOBAL memory = nullptr;
    check(GetHGlobalFromStream(&stream, &memory), "give its bytes");
    ULARGE_INTEGER end{};
    check(stream.Seek({}, STREAM_SEEK_CUR, &end), "give its length");
    const void* bytes = GlobalLock(memory);
    if (!bytes) throw std::bad_alloc();
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    std::vector<std::uint8_t> out(first, first + end.QuadPart);
    GlobalUnlock(memory);
    return out;
}

// The CRC-32 that PNG chunks end with.
std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0);
    }
    return ~crc;
}

void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

bool hasChunk(const std::vector<std::uint8_t>& png, const char* type) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                     (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) return true;
        if (png.size() - at - 12 < length) break;
        at += 12 + length;
    }
    return false;
}

// The imaging component has no option for the sRGB chunk: it goes in after the header
// (the signature's 8 bytes and IHDR's 25), where the file format wants it, before the pixels.
void markSrgb(std::vector<std::uint8_t>& png) {
    constexpr std::size_t afterHeader = 8 + 25;
    if (png.size() < afterHeader || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("the PNG encoder wrote no header");
    if (hasChunk(png, "sRGB")) return;
    std::uint8_t chunk[13] = {0, 0, 0, 1, 's', 'R', 'G', 'B', 0}; // perceptual
    putBigEndian(chunk + 9, crcOf(chunk + 4, 5));
    png.insert(png.begin() + afterHeader, std::begin(chunk), std::end(chunk));
}

} // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, double scale) {
    const ComApartment com;
    if (!com.usable()) throw std::runtime_error("the PNG encoder needs COM, which failed to start");
    ComPtr<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&factory)),
          "start");
    ComPtr<IStream> stream;
    check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "get memory");
    ComPtr<IWICBitmapEncoder> encoder;
    check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "start");
    check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "start");
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    check(encoder->CreateNewFrame(&frame, &options), "make a frame");
    // Pictures of text are flat runs of a few colours: row filters shrink them little and
    // cost most of the time. An encoder that does not know the option keeps its own.
    PROPBAG2 filterOption{};
    filterOption.pstrName = const_cast<LPOLESTR>(L"FilterOption");
    VARIANT noFilter{};
    noFilter.vt = VT_UI1;
    noFilter.bVal = WICPngFilterNone;
    options->Write(1, &filterOption, &noFilter);
    check(frame->Initialize(options.Get()), "make a frame");
    check(frame->SetSize(static_cast<UINT>(bitmap.width()), static_cast<UINT>(bitmap.height())),
          "take the size");
    // A framed picture's backdrop is transparent; text alone is opaque, and smaller as RGB.
    const bool opaque = bitmap.isOpaque();
    const WICPixelFormatGUID wanted =
        opaque ? GUID_WICPixelFormat24bppBGR : GUID_WICPixelFormat32bppBGRA;
    WICPixelFormatGUID format = wanted;
    check(frame->SetPixelFormat(&format), "take the pixel format");
    if (!IsEqualGUID(format, wanted))
        throw std::runtime_error("the PNG encoder does not take the picture's pixels");
    const double dpi = 96.0 * scale;
    check(frame->SetResolution(dpi, dpi), "take the resolution");
    writeRows(*frame.Get(), bitmap, opaque ? 3 : 4);
    check(frame->Commit(), "finish the frame");
    check(encoder->Commit(), "finish the file");
    std::vector<std::uint8_t> png = streamBytes(*stream.Get());
    // The theme's colours are sRGB: colour-managed programs show them unchanged.
    markSrgb(png);
    return png;
}

} // namespace tintwell::picture
