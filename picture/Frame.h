// What goes around the code in a picture: the space between the code and the picture's edge,
// and the window frame (a rounded panel with a title bar and a soft shadow on a transparent
// backdrop).
#pragma once

#include "Bitmap.h"
#include "Geometry.h"
#include "TextPainter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tintwell::picture {

enum class FrameKind : std::uint8_t { None, Window };

struct PictureFrame {
    FrameKind kind = FrameKind::None;
    // In the window's title bar (UTF-8); none shown where empty.
    std::string title{};
    // Cells (the font's advance) between the code and the edge of its page on every side;
    // none: one line's height, as a picture has always had.
    std::optional<int> padding{};

    // Nothing to add to the code's picture as drawn.
    bool isPlain() const { return kind == FrameKind::None && !padding; }
    bool operator==(const PictureFrame&) const = default;
};

inline const PictureFrame noFrame{};
inline constexpr int mostPadding = 32;

// The sizes a window frame is drawn at, in pixels at a scale.
struct WindowGeometry {
    int titleBar = 0; // height
    int radius = 0;   // of the panel's corners
    int border = 0;   // the transparent room around the panel that the shadow falls in
    int shadowDrop = 0;
    double shadowSoftness = 0; // the shadow's blur, as a standard deviation in pixels
};
WindowGeometry windowGeometry(double scale, const LineMetrics& metrics);

// The size of the framed picture of code whose picture (with its margins of one line's
// height) has size `code`. Throws PictureTooLarge where it passes the limits.
PictureSize framedSize(PictureSize code, const PictureFrame& frame, const LineMetrics& metrics,
                       double scale);

// The code's picture (with its margins of one line's height, on the page colour) in its
// frame; the painter draws the title. The same bitmap for a plain frame.
Bitmap framePicture(Bitmap code, std::uint32_t page, const PictureFrame& frame,
                    TextPainter& painter, double scale);

} // namespace tintwell::picture
