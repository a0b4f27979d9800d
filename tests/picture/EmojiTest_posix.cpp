// Emoji sequences from the colour emoji face, each one glyph: measured against its first
// character drawn alone. (The face draws the family as a grey sign: colour is checked on the
// heart.) GDI draws no colour glyphs, so this holds off Windows only.
#include "PictureRules.h"
#include "picture/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tintwell::picture {
namespace {

constexpr double scale = 2.0;

struct Ink {
    int left = -1, right = -1; // the columns with ink, first and last
    int runs = 0;              // separate stretches of columns with ink
    bool colourful = false;
    Bitmap picture;
};

Ink inkOf(const std::string& text) {
    TokenList tokens;
    tokens.append(Element::Normal, text);
    const Bitmap b = drawPicture(tokens, defaultStyle, scale);
    const std::uint32_t page = b.pixel(0, 0);
    Ink ink;
    ink.picture = b;
    int previous = -2;
    for (int x = 0; x < b.width(); ++x) {
        bool any = false;
        for (int y = 0; y < b.height(); ++y) {
            const std::uint32_t p = b.pixel(x, y);
            if (test::inkOf(p, page) <= 48) continue;
            any = true;
            const int bl = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
            if (std::abs(r - g) > 64 || std::abs(g - bl) > 64 || std::abs(r - bl) > 64)
                ink.colourful = true;
        }
        if (!any) continue;
        if (ink.left < 0) ink.left = x;
        ink.right = x;
        if (x != previous + 1) ++ink.runs;
        previous = x;
    }
    return ink;
}

struct Case {
    std::string sequence, first; // the sequence and its first character
};

TEST(Emoji, ASequenceIsOneColourGlyphAsWideAsItsFirstCharacterAlone) {
    const Case cases[] = {
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
         "\xF0\x9F\x91\xA8"},                                     // a family, a man
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", "\xF0\x9F\x87\xA9"}, // a flag, its D
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x91\x8D"}, // a thumb, brown, and not
        {"\xE2\x9D\xA4\xEF\xB8\x8F", "\xF0\x9F\x92\x9B"},         // a red heart, a yellow one
    };
    for (const Case& c : cases) {
        const Ink sequence = inkOf(c.sequence);
        const Ink first = inkOf(c.first);
        // One stretch of ink (not a thumb and a square, two letters, three people), about as
        // wide as one emoji, and not the first character's own glyph.
        EXPECT_EQ(sequence.runs, 1) << c.sequence;
        const int width = first.right - first.left + 1;
        EXPECT_NEAR(sequence.right - sequence.left + 1, width, width / 4) << c.sequence;
        EXPECT_EQ(sequence.picture.width(), first.picture.width()) << c.sequence;
        const auto a = sequence.picture.pixels(), b = first.picture.pixels();
        EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << c.sequence;
    }
}

// U+2764 alone is a text heart of one cell; U+FE0F after it asks for the colour one.
TEST(Emoji, ThePresentationSelectorMakesTheColourHeart) {
    const Ink text = inkOf("\xE2\x9D\xA4");
    const Ink emoji = inkOf("\xE2\x9D\xA4\xEF\xB8\x8F");
    EXPECT_FALSE(text.colourful);
    EXPECT_TRUE(emoji.colourful);
    EXPECT_GT(emoji.right - emoji.left, text.right - text.left);
}

} // namespace
} // namespace tintwell::picture
