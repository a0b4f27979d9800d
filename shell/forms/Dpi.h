// Pixels per inch: the screen's, those of the monitor a window is on, and lengths given in
// device-independent pixels (96 to the inch) scaled to them.
#pragma once

#include <windows.h>

namespace tintwell::forms {

inline constexpr int dipsPerInch = 96;

// A length in device-independent pixels, in pixels at `dpi` pixels per inch.
inline int ScaleDips(int dips, int dpi) {
    return MulDiv(dips, dpi, dipsPerInch);
}

// The screen's pixels per inch, as the system was started with.
int ScreenDpi();
// The pixels per inch of the monitor `window` is on where the system tells them per window
// (GetDpiForWindow, Windows 10 1607 on); the screen's elsewhere.
int WindowDpi(HWND window);
// The size of a window with this style whose client area has `client` pixels at `dpi`:
// the frame measured for `dpi` where the system can (AdjustWindowRectExForDpi).
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace tintwell::forms
