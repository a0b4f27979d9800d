// The screen's cursor for the whole program, the hourglass guard built on it, and the
// screen's density.
#pragma once

namespace tintwell::forms {

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;

class TScreen {
public:
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    static TScreen& Instance();

    TCursor Cursor() const { return cursor_; }
    // Shows the cursor at once; the forms keep it over their windows until it is set back
    // to crDefault, which lets each window choose its own cursor again.
    void SetCursor(TCursor cursor);
    // Applies the screen cursor for a WM_SETCURSOR; false when it is crDefault.
    bool ApplyCursor() const;

private:
    TScreen() = default;
    TCursor cursor_ = crDefault;
};

// Pixels per inch of the screen (96 at 100 %).
int ScreenPixelsPerInch();

inline TScreen& Screen() {
    return TScreen::Instance();
}

// Shows the hourglass for the life of the guard and then the cursor that was there before,
// also when an error leaves the scope early.
class TWaitCursor {
public:
    TWaitCursor() : saved_(Screen().Cursor()) { Screen().SetCursor(crHourGlass); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
    ~TWaitCursor() { Screen().SetCursor(saved_); }

private:
    TCursor saved_;
};

} // namespace tintwell::forms
