/*
 * Copies a window's rectangle from the screen into rows of colours that can be looked up, counted
 * or written to a bitmap file. takeWindowPicture fills the picture; At, Count and Save then read
 * the stored pixels, not the window. Positions count from the top left corner of the whole window,
 * frame included, and areaInPicture gives a control's rectangle in that form for Count.
 */
#include "WindowPicture.h"

#include "MessagePump.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace tintwell::test {

// Nothing is checked here: x must lie in 0 to width - 1 and y in 0 to height - 1. With a width of
// 10, (3, 2) is entry 2 * 10 + 3 = 23.
COLORREF WindowPicture::At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

int WindowPicture::Count(COLORREF color, const RECT& area) const {
    int count = 0;
    // Clipping the area to the picture keeps At in range; right and bottom are exclusive.
    for (int y = std::max(0L, area.top); y < std::min<LONG>(height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<LONG>(width, area.right); ++x)
            if (At(x, y) == color) ++count;
    return count;
}

bool WindowPicture::Save(const std::string& path) const {
    // Bottom-up rows of blue, green, red, each padded to four bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    // A width of 5 gives 15 bytes a row, padded to 16; the vector's zeros fill the padding.
    std::vector<char> rows(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        char* row = rows.data() + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = At(x, y);
            row[3 * x] = static_cast<char>(GetBValue(c));
            row[3 * x + 1] = static_cast<char>(GetGValue(c));
            row[3 * x + 2] = static_cast<char>(GetRValue(c));
        }
    }
    const BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof info};
    file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    return static_cast<bool>(out);
}

WindowPicture takeWindowPicture(HWND window) {
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Windows of this thread get their messages handled here, before the screen is read.
    pumpMessagesFor(300ms);
    RECT rc{};
    GetWindowRect(window, &rc);
    WindowPicture picture;
    picture.width = rc.right - rc.left;
    picture.height = rc.bottom - rc.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, rc.left, rc.top, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a DC, so this has to come first.
    SelectObject(memory, previous);
    // Top-down 32-bit rows: blue, green, red and an unused byte.
    BITMAPINFOHEADER info{
        sizeof info, picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(picture.width) *
                                static_cast<std::size_t>(picture.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(picture.height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    picture.pixels.reserve(pixels.size());
    for (const RGBQUAD& p : pixels)
        picture.pixels.push_back(RGB(p.rgbRed, p.rgbGreen, p.rgbBlue));
    return picture;
}

RECT areaInPicture(HWND top, HWND child) {
    RECT window{}, area{};
    GetWindowRect(top, &window);
    GetWindowRect(child, &area);
    // Both rectangles are in screen coordinates. A window at 100,50 with a child from 120,90 to
    // 200,110 gives 20,40 to 100,60.
    OffsetRect(&area, -window.left, -window.top);
    return area;
}

} // namespace tintwell::test
