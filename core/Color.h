// Colours as the settings and the options panel hold them: 0x00BBGGRR, or a system colour.
#pragma once

#include <cstdint>

namespace tintwell {

// 0x00BBGGRR (red in the low byte), or 0x80000000 plus a system-colour index.
using TColor = std::int32_t;

inline constexpr TColor systemColorFlag = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
// The face of buttons and dialogs: what a control shows where it has no colour of its own.
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr bool isSystemColor(TColor color) {
    return (color & systemColorFlag) != 0;
}

// The current RGB value (0x00BBGGRR) of a colour; a system colour is looked up now, so a
// change of the desktop's scheme shows in the next rendering.
std::uint32_t ResolveColor(TColor color);

// WCAG 2 relative luminance (0 black to 1 white) of an RGB value 0x00BBGGRR.
double relativeLuminance(std::uint32_t bgr);

// WCAG 2 contrast ratio of two RGB values, 1 to 21 whichever is lighter.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// The grey nearest the middle that keeps a contrast of at least 4.5 to 1 on the background
// (0x00BBGGRR): for text that should recede but stay readable, such as line numbers.
std::uint32_t readableGrey(std::uint32_t background);

// The current RGB value of a system-colour index (GetSysColor on Windows, the Windows
// default scheme elsewhere).
std::uint32_t systemColor(int index);

} // namespace tintwell
