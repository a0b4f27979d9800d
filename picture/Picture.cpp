#include "Picture.h"

#include "TextPainter.h"

#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace tintwell::picture {
namespace {

// "0.5", "8": the shortest spelling that reads back as the number.
std::string numberText(double value) {
    std::array<char, 32> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::string(digits.data(), end);
}

std::unique_ptr<TextPainter> painterFor(const std::string& fontName, int halfPoints, double scale) {
    if (!(scale >= smallestScale && scale <= largestScale))
        throw std::invalid_argument("a picture's scale runs from " + numberText(smallestScale) +
                                    " to " + numberText(largestScale));
    return makeTextPainter(fontName, fontPixelSize(halfPoints, scale));
}

std::unique_ptr<TextPainter> painterFor(const Style& style, double scale) {
    return painterFor(style.look.fontName, style.look.halfPoints, scale);
}

// The layout drawn in its frame, the framed size checked before anything is drawn.
Bitmap drawFramed(const PictureLayout& layout, TextPainter& painter, const PictureFrame& frame,
                  double scale) {
    if (frame.isPlain()) return drawLayout(layout, painter);
    framedSize(measureLayout(layout, painter), frame, painter.lineMetrics(), scale);
    return framePicture(drawLayout(layout, painter), layout.page, frame, painter, scale);
}

} // namespace

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    return drawLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale,
                   const LineMarks& marks, const PictureFrame& frame) {
    return drawPicture(
        tokens.joinedText(), style, scale, [&] { return layoutOf(tokens, style, marks); }, marks,
        frame);
}

Bitmap drawPicture(std::string_view text, const Style& style, double scale,
                   const std::function<PictureLayout()>& layOut, const LineMarks& marks,
                   const PictureFrame& frame) {
    const auto painter = painterFor(style, scale);
    checkTextSize(text, style, *painter, marks);
    return drawFramed(layOut(), *painter, frame, scale);
}

void checkPictureText(std::string_view text, const Style& style, double scale,
                      const LineMarks& marks) {
    checkTextSize(text, style, *painterFor(style, scale), marks);
}

PictureSize measurePicture(const PictureLayout& layout, double scale) {
    return measureLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

PictureSize measurePicture(const TokenList& tokens, const Style& style, double scale,
                           const LineMarks& marks, const PictureFrame& frame) {
    const auto painter = painterFor(style, scale);
    checkTextSize(tokens.joinedText(), style, *painter, marks);
    const PictureSize code = measureLayout(layoutOf(tokens, style, marks), *painter);
    return frame.isPlain() ? code : framedSize(code, frame, painter->lineMetrics(), scale);
}

} // namespace tintwell::picture
