#include "Frame.h"

#include "Layout.h"
#include "core/Color.h"
#include "core/Unicode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintwell::picture {
namespace {

int scaled(double pixels, double scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}

// The page's pixels between the code and its edge, on each side.
int paddingOf(const PictureFrame& frame, const LineMetrics& metrics) {
    return frame.padding ? *frame.padding * metrics.advance : metrics.height;
}

// 0x00BBGGRR: `a` mixed with a part `t` (0 to 1) of `b`.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// The code's picture with `padding` pixels around its lines in place of its margins.
Bitmap repadded(const Bitmap& code, int margin, int padding, std::uint32_t page) {
    if (padding == margin) return code;
    const int width = code.width() - 2 * margin + 2 * padding;
    const int height = code.height() - 2 * margin + 2 * padding;
    checkPictureSize(width, height);
    Bitmap out(width, height, page);
    const int shift = margin - padding; // from the new picture to the old
    for (int y = 0; y < height; ++y) {
        const int from = y + shift;
        if (from < 0 || from >= code.height()) continue;
        const int x0 = std::max(0, -shift);
        const int x1 = std::min(width, code.width() - shift);
        if (x1 > x0)
            std::copy(code.row(from) + x0 + shift, code.row(from) + x1 + shift, out.row(y) + x0);
    }
    return out;
}

// How much of the pixel at (x, y) a rectangle of `width` by `height` with corners of
// `radius` covers, 0 to 1.
double roundedCoverage(int x, int y, int width, int height, int radius) {
    const double px = x + 0.5, py = y + 0.5;
    const double cx = std::clamp(px, double(radius), double(width - radius));
    const double cy = std::clamp(py, double(radius), double(height - radius));
    const double d = std::hypot(px - cx, py - cy);
    return std::clamp(radius - d + 0.5, 0.0, 1.0);
}

// A disc's coverage of the pixel at (x, y).
double discCoverage(int x, int y, double cx, double cy, double r) {
    return std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
}

// Along one side: how much of the shadow falls at each pixel, the blur of the span
// [from, to) by a Gaussian of deviation `sigma`.
std::vector<double> shadowProfile(int length, double from, double to, double sigma) {
    std::vector<double> profile(static_cast<std::size_t>(length));
    const double k = 1.0 / (sigma * std::sqrt(2.0));
    for (int i = 0; i < length; ++i) {
        const double c = i + 0.5;
        profile[static_cast<std::size_t>(i)] =
            0.5 * (std::erf((c - from) * k) - std::erf((c - to) * k));
    }
    return profile;
}

// The opaque colour `bgr` laid with `coverage` over a straight-alpha pixel.
std::uint32_t over(std::uint32_t under, std::uint32_t bgr, double coverage) {
    const double ua = (under >> 24) / 255.0;
    const double a = coverage + ua * (1 - coverage);
    if (a <= 0) return 0;
    const std::uint32_t top = pixelOf(bgr);
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(a * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ct = (top >> shift) & 0xFF;
        const double cu = (under >> shift) & 0xFF;
        const double c = (ct * coverage + cu * ua * (1 - coverage)) / a;
        out |= static_cast<std::uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

// The title bar: its colour, the three circles on the left and the title in the middle.
Bitmap titleBar(int width, int height, std::uint32_t page, const std::string& title,
                TextPainter& painter, double scale) {
    const std::uint32_t bar = mix(page, automaticTextColor(page), 0.07);
    painter.begin(width, height, bar);
    const double r = 6.0 * scale;
    const double gap = 8.0 * scale;
    const double cy = height / 2.0;
    const double firstX = height / 2.0;
    const double circlesEnd = firstX + 2 * (2 * r + gap) + r + gap;
    TextRun run{{readableGrey(bar), false, false, false}, {}};
    forEachCharacter(title, [&run](char32_t c) { run.text += c < 0x20 ? U' ' : c; });
    if (!run.text.empty()) {
        const int textWidth = painter.measure(run);
        const int x = std::max(static_cast<int>(circlesEnd), (width - textWidth) / 2);
        painter.draw(run, x, (height - painter.lineMetrics().height) / 2);
    }
    Bitmap out = painter.finish();
    // Close, minimise and zoom, as a window's title bar shows them.
    constexpr std::uint32_t colours[] = {0x565FFF, 0x2EBDFF, 0x3FC927};
    for (int i = 0; i < 3; ++i) {
        const double cx = firstX + i * (2 * r + gap);
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const double c = discCoverage(x, y, cx, cy, r);
                if (c > 0) out.row(y)[x] = over(out.pixel(x, y), colours[i], c);
            }
    }
    return out;
}

// The panel (the title bar over the code) on a transparent backdrop with its shadow.
Bitmap window(const Bitmap& code, std::uint32_t page, const PictureFrame& frame,
              TextPainter& painter, double scale) {
    const WindowGeometry g = windowGeometry(scale, painter.lineMetrics());
    const int panelWidth = code.width();
    const int panelHeight = g.titleBar + code.height();
    const int width = panelWidth + 2 * g.border;
    const int height = panelHeight + 2 * g.border;
    checkPictureSize(width, height);
    const Bitmap bar = titleBar(panelWidth, g.titleBar, page, frame.title, painter, scale);

    Bitmap out(width, height, 0);
    const std::vector<double> across =
        shadowProfile(width, g.border, g.border + panelWidth, g.shadowSoftness);
    const std::vector<double> down = shadowProfile(
        height, g.border + g.shadowDrop, g.border + g.shadowDrop + panelHeight, g.shadowSoftness);
    constexpr double shadowStrength = 0.35;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = out.row(y);
        const double dy = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const double a = shadowStrength * dy * across[static_cast<std::size_t>(x)];
            row[x] = static_cast<std::uint32_t>(std::lround(a * 255)) << 24; // black
        }
        const int py = y - g.border;
        if (py < 0 || py >= panelHeight) continue;
        const std::uint32_t* source = py < g.titleBar ? bar.row(py) : code.row(py - g.titleBar);
        for (int px = 0; px < panelWidth; ++px) {
            const double c = roundedCoverage(px, py, panelWidth, panelHeight, g.radius);
            if (c <= 0) continue;
            std::uint32_t& pixel = row[px + g.border];
            pixel = c >= 1 ? source[px] : over(pixel, source[px] & 0xFFFFFF, c);
        }
    }
    return out;
}

} // namespace

WindowGeometry windowGeometry(double scale, const LineMetrics& metrics) {
    WindowGeometry g;
    g.titleBar = std::max(scaled(28, scale), metrics.height + scaled(8, scale));
    g.radius = scaled(8, scale);
    g.shadowDrop = scaled(6, scale);
    g.shadowSoftness = 8.0 * scale;
    g.border = scaled(28, scale);
    return g;
}

PictureSize framedSize(PictureSize code, const PictureFrame& frame, const LineMetrics& metrics,
                       double scale) {
    const std::int64_t grow = 2 * (std::int64_t{paddingOf(frame, metrics)} - metrics.height);
    std::int64_t width = code.width + grow;
    std::int64_t height = code.height + grow;
    if (frame.kind == FrameKind::Window) {
        const WindowGeometry g = windowGeometry(scale, metrics);
        width += 2 * g.border;
        height += g.titleBar + 2 * g.border;
    }
    checkPictureSize(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Bitmap framePicture(Bitmap code, std::uint32_t page, const PictureFrame& frame,
                    TextPainter& painter, double scale) {
    if (frame.isPlain()) return code;
    const LineMetrics metrics = painter.lineMetrics();
    Bitmap padded = repadded(code, metrics.height, paddingOf(frame, metrics), page);
    if (frame.kind == FrameKind::None) return padded;
    return window(padded, page, frame, painter, scale);
}

} // namespace tintwell::picture
