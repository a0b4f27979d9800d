// Code as a picture: the tokens drawn in the style given, as pixels, a PNG file or the
// clipboard's device-independent bitmap.
#pragma once

#include "Bitmap.h"
#include "Dib.h"
#include "Frame.h"
#include "Geometry.h"
#include "Layout.h"
#include "Png.h"

#include <functional>
#include <string_view>

namespace tintwell::picture {

// The scales a picture may be drawn at: 1 for a 96 DPI screen, 2 for the sharpness of a
// screen of twice that; the tray program passes twice the screen's DPI over 96.
inline constexpr double smallestScale = 0.5;
inline constexpr double largestScale = 8.0;

// The picture of a layout at a scale. Throws PictureTooLarge when it would exceed the
// limits, std::invalid_argument for a scale outside the range, std::runtime_error when no
// font can be found or drawn.
Bitmap drawPicture(const PictureLayout& layout, double scale);
// The same from a kept token list and the style, its text checked first.
// `frame`: what goes around the code; the limits hold for the framed picture.
Bitmap drawPicture(const TokenList& tokens, const Style& style, double scale,
                   const LineMarks& marks = noLineMarks, const PictureFrame& frame = noFrame);
// The picture of a text that `layOut` lays out (as its tokens come from a lexer): the text
// checked first, so that a text too large is refused before it is lexed.
Bitmap drawPicture(std::string_view text, const Style& style, double scale,
                   const std::function<PictureLayout()>& layOut,
                   const LineMarks& marks = noLineMarks, const PictureFrame& frame = noFrame);

// Throws PictureTooLarge where the picture of the text would exceed the limits whatever its
// tokens: before it is lexed or laid out, at a cost that grows with the text and nothing
// else. A text it lets through may still be refused by its layout's measure.
void checkPictureText(std::string_view text, const Style& style, double scale,
                      const LineMarks& marks = noLineMarks);

// The size the picture of a layout would have, without drawing it. Throws as drawPicture
// does, PictureTooLarge as soon as a limit is passed.
PictureSize measurePicture(const PictureLayout& layout, double scale);
// The same from a kept token list and the style, its text checked first.
PictureSize measurePicture(const TokenList& tokens, const Style& style, double scale,
                           const LineMarks& marks = noLineMarks,
                           const PictureFrame& frame = noFrame);

} // namespace tintwell::picture
