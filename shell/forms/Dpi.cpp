/*
 * Measures pixel densities and window frames, with a fallback at each stage. A per-monitor
 * function that user32 lacks, or that fails, gives way to the system-wide figure, and a screen
 * that reports no density counts as dipsPerInch. Each lookup is kept in a function-local static,
 * so it happens once per run.
 */
#include "Dpi.h"

#include "ScopedGdi.h"

namespace tintwell::forms {

namespace {

// The per-monitor functions are looked up, not linked: the program must still start on
// systems older than they are.
template <class F> F user32Function(const char* name) {
    static const HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

int ScreenDpi() {
    const ScopedWindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : dipsPerInch;
}

int WindowDpi(HWND window) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (window && getDpiForWindow) {
        // Zero is the function's answer for an invalid window, so it falls through to the screen's
        // value.
        if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
    }
    return ScreenDpi();
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi =
        user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rc{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&rc, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    // Adjusting pushes left and top below zero, so the size is the difference.
    return {rc.right - rc.left, rc.bottom - rc.top};
}

} // namespace tintwell::forms
