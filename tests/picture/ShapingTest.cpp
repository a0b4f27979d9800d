// Characters beyond those a code font draws alone: shaped with their neighbours, set in a
// terminal's grid of cells, right-to-left runs in the order they are read. Measured in the
// pictures, against the same characters drawn alone or against blanks of the cells a
// terminal gives them.
#include "PictureRules.h"
#include "picture/Picture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tintwell::picture {
namespace {

constexpr double scale = 2.0;

class Shaping : public ::testing::Test {
protected:
    Bitmap pictureOf(const std::string& text) const {
        TokenList tokens;
        tokens.append(Element::Normal, text);
        return drawPicture(tokens, defaultStyle, scale);
    }
    // The first line's pixel columns of `count` cells from the cell `first`.
    int cellX(int cell) const { return metrics_.height + cell * metrics_.advance; }
    // Whether the first line's pixels of the columns [from, to) are the same in both.
    bool sameColumns(const Bitmap& a, const Bitmap& b, int from, int to) const {
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = from; x < to; ++x)
                if (x >= a.width() || x >= b.width() || a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }
    // The columns of [from, to) with ink, as runs of neighbouring columns: [first, last].
    std::vector<std::pair<int, int>> inkRuns(const Bitmap& b, int from, int to) const {
        const std::uint32_t page = b.pixel(0, 0);
        std::vector<std::pair<int, int>> runs;
        for (int x = std::max(0, from); x < std::min(to, b.width()); ++x) {
            bool ink = false;
            for (int y = 0; y < b.height() && !ink; ++y)
                ink = test::inkOf(b.pixel(x, y), page) > 48;
            if (!ink) continue;
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        return runs;
    }
    static long inkIn(const Bitmap& b) {
        long ink = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                ink += test::inkOf(b.pixel(x, y), b.pixel(0, 0));
        return ink;
    }

    LineMetrics metrics_ = test::metricsOf(defaultStyle.look, scale);
};

const std::string family =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
const std::string man = "\xF0\x9F\x91\xA8";
const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // D E
const std::string letterD = "\xF0\x9F\x87\xA9";
const std::string thumbBrown = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
const std::string thumb = "\xF0\x9F\x91\x8D";
const std::string heartEmoji = "\xE2\x9D\xA4\xEF\xB8\x8F";
const std::string heart = "\xE2\x9D\xA4";
const std::string eAcute = "e\xCC\x81"; // e and a combining acute

struct GridCase {
    std::string text;
    int cells;
};

// What follows a character stands where it stands after as many blanks as a terminal gives
// the character: the grid holds after marks, zero-width characters, emoji sequences and CJK.
TEST_F(Shaping, WhatFollowsStandsAtTheColumnATerminalGives) {
    const GridCase cases[] = {
        {eAcute, 1},
        {"\xE2\x80\x8B", 0}, // zero-width space
        {family, 2},
        {flag, 2},
        {thumbBrown, 2},
        {heartEmoji, 2},
        {"\xE4\xB8\xAD\xE6\x96\x87\xED\x95\x9C", 6}, // two Han characters and a Hangul one
        {"\xEF\xBC\xA1", 2},                         // a fullwidth A
    };
    for (const GridCase& c : cases) {
        const Bitmap drawn = pictureOf("a" + c.text + "//x");
        const Bitmap blank =
            pictureOf("a" + std::string(static_cast<std::size_t>(c.cells), ' ') + "//x");
        EXPECT_EQ(drawn.width(), blank.width()) << c.text;
        EXPECT_TRUE(sameColumns(drawn, blank, cellX(1 + c.cells), drawn.width())) << c.text;
    }
}

// A base and its combining mark are one glyph in the base's cell: the mark's ink over the
// base's, nothing of it in a cell of its own.
TEST_F(Shaping, ACombiningMarkJoinsItsBase) {
    const Bitmap joined = pictureOf(eAcute);
    const Bitmap alone = pictureOf("e");
    EXPECT_EQ(joined.width(), alone.width());
    EXPECT_GT(inkIn(joined), inkIn(alone) * 21 / 20);
    // A glyph's edge may reach a pixel or two past its cell.
    EXPECT_TRUE(inkRuns(joined, cellX(1) + 2, joined.width()).empty());
    EXPECT_EQ(inkRuns(joined, 0, joined.width()).size(), 1u);
}

// Right to left within the line: the first character read stands at the right, each one in
// the cell a terminal gives it in the visual order.
TEST_F(Shaping, HebrewAndArabicAreDrawnFromTheRight) {
    struct Case {
        std::string line, first, last; // the line, its first and last letters as read
        int cells;
    };
    const Case cases[] = {
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9", "\xD7\x9D", 4}, // shalom
        {"\xD8\xA7 \xD8\xA8", "\xD8\xA7", "\xD8\xA8", 3},                // alef, space, beh
    };
    for (const Case& c : cases) {
        const Bitmap line = pictureOf(c.line);
        const int right = c.cells - 1;
        const Bitmap first = pictureOf(std::string(static_cast<std::size_t>(right), ' ') + c.first);
        const Bitmap last = pictureOf(c.last);
        EXPECT_FALSE(inkRuns(first, cellX(right), cellX(c.cells)).empty()) << c.line;
        EXPECT_TRUE(sameColumns(line, first, cellX(right), cellX(c.cells))) << c.line;
        EXPECT_TRUE(sameColumns(line, last, 0, cellX(1))) << c.line;
    }
}

// Arabic letters are joined: three behs are one stroke, three apart are three.
TEST_F(Shaping, ArabicLettersJoin) {
    const std::string beh = "\xD8\xA8";
    const Bitmap joined = pictureOf(beh + beh + beh);
    const Bitmap apart = pictureOf(beh + ' ' + beh + ' ' + beh);
    EXPECT_EQ(inkRuns(joined, 0, joined.width()).size(), 1u);
    EXPECT_EQ(inkRuns(apart, 0, apart.width()).size(), 3u);
}

} // namespace
} // namespace tintwell::picture
