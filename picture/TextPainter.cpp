/*
 * Places the runs of a layout on a page and leaves the measuring and drawing of each run to a
 * painter. Measuring comes first and settles the page size, since a page cannot be begun without
 * it; drawing then walks the same lines and runs again, with the same margin and line height.
 */
#include "TextPainter.h"

#include "Geometry.h"

#include <algorithm>
#include <cstdint>

namespace tintwell::picture {

PictureSize measureLayout(const PictureLayout& layout, TextPainter& painter) {
    const LineMetrics metrics = painter.lineMetrics();
    // The margin is one line height, so three lines of 20 pixels give 2 * 20 + 3 * 20 = 100. The
    // sums are 64-bit, to be checked before they are narrowed to int.
    const std::int64_t margin = metrics.height;
    const std::int64_t height =
        2 * margin + static_cast<std::int64_t>(layout.lines.size()) * metrics.height;
    // Refused before the lines are measured, where the line count alone is too many.
    checkPictureSize(0, height);

    std::int64_t widest = 0;
    for (const PictureLine& line : layout.lines) {
        std::int64_t width = 0;
        for (const TextRun& run : line.runs) {
            width += painter.measure(run);
            // A long line is refused before the rest of it is measured.
            if (width > largestSide) checkPictureSize(2 * margin + width, height);
        }
        widest = std::max(widest, width);
    }
    const std::int64_t width = 2 * margin + widest;
    checkPictureSize(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Bitmap drawLayout(const PictureLayout& layout, TextPainter& painter) {
    const PictureSize size = measureLayout(layout, painter);
    const int lineHeight = painter.lineMetrics().height;
    const int margin = lineHeight;
    painter.begin(size.width, size.height, layout.page);
    int top = margin;
    for (const PictureLine& line : layout.lines) {
        int x = margin;
        // Each run starts where the one before it ended, by the width that draw() returns.
        for (const TextRun& run : line.runs)
            x += painter.draw(run, x, top);
        top += lineHeight;
    }
    return painter.finish();
}

} // namespace tintwell::picture
