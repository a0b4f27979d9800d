// A window as the screen shows it: its pixels for a test to look at, and a picture file for
// people to look at.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::test {

struct WindowPicture {
    int width = 0;
    int height = 0;
    // Rows from the top, each pixel as GetPixel gives it (0x00BBGGRR).
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const;
    // How many pixels of `color` lie in `area`, in coordinates of the window's rectangle.
    int Count(COLORREF color, const RECT& area) const;
    // Writes a 24-bit BMP file; false when it could not.
    bool Save(const std::string& path) const;
};

// Brings the window (of any process) to the front, lets it paint, and takes what the screen
// shows of it.
WindowPicture takeWindowPicture(HWND window);

inline bool saveWindowPicture(HWND window, const std::string& path) {
    return takeWindowPicture(window).Save(path);
}

// Where `child` lies in the picture of `top`.
RECT areaInPicture(HWND top, HWND child);

} // namespace tintwell::test
