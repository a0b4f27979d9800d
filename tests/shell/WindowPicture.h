// A window as the screen shows it, kept as a picture file for people to look at.
#pragma once

#include <string>
#include <windows.h>

namespace tintwell::test {

// Brings the window (of any process) to the front, lets it paint, and writes what the screen
// shows of it as a 24-bit BMP file; false when the file could not be written.
bool saveWindowPicture(HWND window, const std::string& path);

} // namespace tintwell::test
