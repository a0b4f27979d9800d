/*
 * Turns a layout, or a text with its style, into a bitmap or just its size. Each call first makes
 * a painter for the font at the pixel size the scale gives, which refuses a scale out of range.
 * Calls that start from text or tokens then check the text's size before any layout; those given a
 * finished layout go straight to drawing or measuring.
 */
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
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    std::array<char, 32> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::string(digits.data(), end);
}

std::unique_ptr<TextPainter> painterFor(const std::string& fontName, int halfPoints, double scale) {
    // Negated so that NaN, which fails both comparisons, is refused too; 0.5 and 8 themselves
    // pass.
    if (!(scale >= smallestScale && scale <= largestScale))
        throw std::invalid_argument("a picture's scale runs from " + numberText(smallestScale) +
                                    " to " + numberText(largestScale));
    return makeTextPainter(fontName, fontPixelSize(halfPoints, scale));
}

std::unique_ptr<TextPainter> painterFor(const Style& style, double scale) {
    return painterFor(style.look.fontName, style.look.halfPoints, scale);
}

} // namespace

Bitmap drawPicture(const PictureLayout& layout, double scale) {
    return drawLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale) {
    // The lambda may hold references because it runs before this call returns.
    return drawPicture(tokens.joinedText(), style, scale, [&] { return layoutOf(tokens, style); });
}

Bitmap drawPicture(std::string_view text, const Style& style, double scale,
                   const std::function<PictureLayout()>& layOut) {
    const auto painter = painterFor(style, scale);
    checkTextSize(text, style, *painter);
    return drawLayout(layOut(), *painter);
}

void checkPictureText(std::string_view text, const Style& style, double scale) {
    checkTextSize(text, style, *painterFor(style, scale));
}

PictureSize measurePicture(const PictureLayout& layout, double scale) {
    return measureLayout(layout, *painterFor(layout.fontName, layout.halfPoints, scale));
}

PictureSize measurePicture(const TokenList& tokens, const Style& style, double scale) {
    // One painter serves both the check and the measure.
    const auto painter = painterFor(style, scale);
    checkTextSize(tokens.joinedText(), style, *painter);
    return measureLayout(layoutOf(tokens, style), *painter);
}

} // namespace tintwell::picture
