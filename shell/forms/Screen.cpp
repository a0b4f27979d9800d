#include "Screen.h"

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

void TScreen::ReadHighContrast() {
    HIGHCONTRASTA setting{};
    setting.cbSize = sizeof setting;
    highContrast_ = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
                    (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace tintwell::forms
