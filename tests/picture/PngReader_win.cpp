/*
 * Decodes PNG bytes in memory through WIC: a stream over the bytes feeds a decoder, its first
 * frame goes through a converter to 32-bit BGRA, and the converter's pixels are copied into the
 * bitmap. Each COM call passes through one check, so the first that fails ends the decoding with
 * an exception naming the step.
 */
#include "PictureRules.h"
#include "picture/ComApartment.h"

#include <stdexcept>
#include <wincodec.h>
#include <wrl/client.h>

namespace tintwell::picture::test {

using Microsoft::WRL::ComPtr;

namespace {

void check(HRESULT result, const char* step) {
    if (FAILED(result)) throw std::runtime_error(std::string("WIC cannot ") + step);
}

} // namespace

Bitmap decodePng(const std::vector<std::uint8_t>& png) {
    // Declared first so that it is destroyed last, after the pointers below have released their
    // interfaces.
    const ComApartment com;
    ComPtr<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&factory)),
          "start");
    ComPtr<IWICStream> stream;
    check(factory->CreateStream(&stream), "make a stream");
    // The stream reads the caller's bytes in place without a copy, so they must outlive it.
    check(
        stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size())),
        "read memory");
    ComPtr<IWICBitmapDecoder> decoder;
    check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           &decoder),
          "read the file");
    // WIC picks a decoder by the content, so a BMP or JPEG would get this far too; only the
    // container format tells them from a PNG.
    GUID container{};
    check(decoder->GetContainerFormat(&container), "tell the format");
    if (!IsEqualGUID(container, GUID_ContainerFormatPng))
        throw std::runtime_error("the file is not read as PNG");
    ComPtr<IWICBitmapFrameDecode> frame;
    check(decoder->GetFrame(0, &frame), "read the frame");
    ComPtr<IWICFormatConverter> converter;
    check(factory->CreateFormatConverter(&converter), "convert");
    check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0, WICBitmapPaletteTypeCustom),
          "convert");
    UINT width = 0, height = 0;
    check(converter->GetSize(&width, &height), "tell the size");
    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height), 0);
    // No rectangle means the whole picture. Rows are width * 4 bytes apart, four bytes a pixel
    // with no padding.
    check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bitmap.byteCount()),
                                reinterpret_cast<BYTE*>(bitmap.pixels().data())),
          "read the pixels");
    return bitmap;
}

} // namespace tintwell::picture::test
