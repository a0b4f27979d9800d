/*
 * Turns icons into square pictures of premultiplied pixels, top row first, so that a stored icon
 * and a loaded one can be compared directly. For a stored icon the group resource is read first,
 * and the ids in its entries lead to the images, which are decoded one by one. A loaded icon is
 * read through its colour bitmap instead. What cannot be read comes back as an empty list or a
 * picture of size 0, not as an exception. Pictures of different sizes have to be scaled to one
 * size before they are compared.
 */
#include "IconImages.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tintwell::test {

namespace {

#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// Packed to two bytes, an entry takes 14 bytes, as in the resource. With default alignment it
// would grow to 16, and every entry after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Sets size only when the resource is found, so callers start it at 0. The memory belongs to the
// module: it must not be freed and lasts as long as the module stays loaded.
const void* resourceData(HMODULE module, const char* name, const char* type, DWORD& size) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return nullptr;
    size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

IconPixel premultiplied(const std::uint8_t* bgra) {
    const unsigned a = bgra[3];
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. At
    // alpha 0 all the channels become 0.
    auto times = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
    return {times(bgra[0]), times(bgra[1]), times(bgra[2]), static_cast<std::uint8_t>(a)};
}

// A 32-bit icon image as stored: its header, then the rows bottom up (the mask after them
// is not needed when there is an alpha channel).
IconImage decodeImage(const std::uint8_t* data, DWORD size) {
    IconImage image;
    if (size < sizeof(BITMAPINFOHEADER)) return image;
    BITMAPINFOHEADER header;
    std::copy_n(data, sizeof header, reinterpret_cast<std::uint8_t*>(&header));
    // Set before the checks below, so a rejected image still tells its depth while its size stays
    // 0.
    image.bitCount = header.biBitCount;
    const int side = header.biWidth;
    // An icon's header counts the rows of the mask as well, so an image 32 pixels wide has a
    // height of 64.
    if (header.biBitCount != 32 || header.biHeight != 2 * side) return image;
    const std::size_t rowBytes = static_cast<std::size_t>(side) * 4;
    // For a side of 32 and a header of 40 bytes this asks for 40 + 128 * 32 = 4136 bytes.
    if (size < header.biSize + rowBytes * side) return image;
    image.size = side;
    const std::uint8_t* rows = data + header.biSize;
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            image.pixels.push_back(premultiplied(rows + y * rowBytes + x * 4));
    return image;
}

// A resource may be named by a number instead of a string. It is then written as "#" and the
// number, a form FindResourceA accepts. Returning FALSE stops the enumeration after the first
// name.
BOOL CALLBACK takeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* first = reinterpret_cast<std::string*>(param);
    *first = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name))
                                  : std::string(name);
    return FALSE;
}

} // namespace

std::vector<IconImage> iconGroupImages(HMODULE module, const char* name) {
    DWORD size = 0;
    const auto* group =
        static_cast<const std::uint8_t*>(resourceData(module, name, RT_GROUP_ICON, size));
    if (!group || size < sizeof(GroupHeader)) return {};
    GroupHeader header;
    std::copy_n(group, sizeof header, reinterpret_cast<std::uint8_t*>(&header));
    // A group of four images needs 6 + 4 * 14 = 62 bytes.
    if (size < sizeof header + header.count * sizeof(GroupEntry)) return {};
    std::vector<IconImage> images;
    for (WORD i = 0; i < header.count; ++i) {
        GroupEntry entry;
        std::copy_n(group + sizeof header + i * sizeof entry, sizeof entry,
                    reinterpret_cast<std::uint8_t*>(&entry));
        DWORD imageSize = 0;
        const auto* data = static_cast<const std::uint8_t*>(
            resourceData(module, MAKEINTRESOURCEA(entry.id), RT_ICON, imageSize));
        if (!data) return {};
        IconImage image = decodeImage(data, imageSize);
        // One unreadable image empties the whole result, so a caller does not mistake part of a
        // group for all of it.
        if (image.size == 0) return {};
        images.push_back(std::move(image));
    }
    return images;
}

IconImage iconPicture(HICON icon) {
    IconImage image;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return image;
    BITMAP bitmap{};
    // An icon without a colour bitmap leaves this structure zeroed, so side is 0 and the check
    // further down rejects it.
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    const int side = bitmap.bmWidth;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(side) * side * 4);
    HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, info.hbmColor, 0, side, bgra.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetIconInfo hands over copies of both bitmaps, which the caller must delete. That is done
    // before the check, so the failing path frees them too.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (side <= 0 || rows != side || bitmap.bmHeight != side) return image;
    image.size = side;
    // The depth of the icon's own bitmap, not the 32 bits asked of GetDIBits.
    image.bitCount = bitmap.bmBitsPixel;
    for (std::size_t i = 0; i < bgra.size(); i += 4)
        image.pixels.push_back(premultiplied(&bgra[i]));
    return image;
}

std::string firstIconGroup(HMODULE module) {
    std::string first;
    EnumResourceNamesA(module, RT_GROUP_ICON, &takeFirstName, reinterpret_cast<LONG_PTR>(&first));
    return first;
}

IconImage averagedDown(const IconImage& image, int size) {
    IconImage out{size, image.bitCount, {}};
    // From 48 to 32 pixels the scale is 1.5. New pixel 1 then covers 1.5 to 3 of the source: half
    // of pixel 1 and the whole of pixel 2.
    const double scale = static_cast<double>(image.size) / size;
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            double sum[4] = {};
            double weights = 0;
            const double top = ty * scale, bottom = (ty + 1) * scale;
            const double left = tx * scale, right = (tx + 1) * scale;
            for (int sy = static_cast<int>(top); sy < bottom && sy < image.size; ++sy) {
                const double wy = std::min<double>(bottom, sy + 1) - std::max<double>(top, sy);
                for (int sx = static_cast<int>(left); sx < right && sx < image.size; ++sx) {
                    const double w =
                        wy * (std::min<double>(right, sx + 1) - std::max<double>(left, sx));
                    const IconPixel& p = image.pixels[sy * image.size + sx];
                    sum[0] += w * p.b, sum[1] += w * p.g, sum[2] += w * p.r, sum[3] += w * p.a;
                    weights += w;
                }
            }
            // Dividing by the summed weights gives the mean, and 0.5 rounds it. Because colours
            // are premultiplied, transparent pixels add no tint of their own.
            auto mean = [&](int i) { return static_cast<std::uint8_t>(sum[i] / weights + 0.5); };
            out.pixels.push_back({mean(0), mean(1), mean(2), mean(3)});
        }
    }
    return out;
}

IconImage sampledDown(const IconImage& image, int size) {
    IconImage out{size, image.bitCount, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Works in half pixels to stay with integers. From 48 to 16, new row 0 takes source
            // row 48 / 32 = 1 and row 1 takes 144 / 32 = 4, the middles of their blocks of three.
            const int sy = (2 * y + 1) * image.size / (2 * size);
            const int sx = (2 * x + 1) * image.size / (2 * size);
            out.pixels.push_back(image.pixels[sy * image.size + sx]);
        }
    return out;
}

double shareOfDifferentPixels(const IconImage& a, const IconImage& b) {
    // Pictures of different sizes give 0, as identical ones do, so a caller has to make the sizes
    // equal first.
    if (a.size != b.size || a.pixels.empty()) return 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const IconPixel& p = a.pixels[i];
        const IconPixel& q = b.pixels[i];
        // The largest difference in a single channel decides: 64 still counts as alike, 65 does
        // not.
        const int most = std::max(
            {std::abs(p.b - q.b), std::abs(p.g - q.g), std::abs(p.r - q.r), std::abs(p.a - q.a)});
        if (most > 64) ++differing;
    }
    return static_cast<double>(differing) / a.pixels.size();
}

double coverage(const IconImage& image) {
    if (image.pixels.empty()) return 0;
    const auto shown = std::count_if(image.pixels.begin(), image.pixels.end(),
                                     [](const IconPixel& p) { return p.a != 0; });
    return static_cast<double>(shown) / image.pixels.size();
}

} // namespace tintwell::test
