/*
 * Keeps one screen cursor for the program and reads the screen's density: SetCursor stores the
 * choice and shows it, and ApplyCursor shows it again for a WM_SETCURSOR unless it is crDefault.
 */
#include "Screen.h"

#include "ScopedGdi.h"

#include <windows.h>

namespace tintwell::forms {

namespace {

HCURSOR systemCursor(TCursor cursor) {
    switch (cursor) {
    case crHourGlass:
        return LoadCursorA(nullptr, IDC_WAIT);
    case crIBeam:
        return LoadCursorA(nullptr, IDC_IBEAM);
    default:
        return LoadCursorA(nullptr, IDC_ARROW);
    }
}

} // namespace

TScreen& TScreen::Instance() {
    static TScreen screen;
    return screen;
}

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    ::SetCursor(systemCursor(cursor));
}

bool TScreen::ApplyCursor() const {
    if (cursor_ == crDefault) return false;
    ::SetCursor(systemCursor(cursor_));
    return true;
}

int ScreenPixelsPerInch() {
    const ScopedWindowDC screen(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    // A missing device context and a reading of 0 both end as 96, so the result is always
    // positive.
    return ppi > 0 ? ppi : 96;
}

} // namespace tintwell::forms
