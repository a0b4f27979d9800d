/*
 * Checks how many terminal cells a character and a whole text take. The first test asks cellWidth
 * about single code points. The second feeds texts through cellsOf to a CellCounter, one character
 * at a time, because joiners, selectors, skin tones and flag pairs make a text take other than the
 * sum of its characters' own widths.
 */
#include "core/CellWidth.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

TEST(CellWidth, WideAndFullwidthAndEmojiTakeTwoMarksAndFormatCharactersNone) {
    struct Case {
        char32_t c;
        int cells;
    };
    const Case cases[] = {
        {U'a', 1},     {0xE9, 1},    {0x00AD, 1}, // soft hyphen: shown where a line breaks
        {0x0416, 1},   {0x05D0, 1},  {0x0628, 1}, // Cyrillic, Hebrew, Arabic
        {0x0301, 0},   {0x064E, 0},  {0x200B, 0}, {0x200D, 0}, {0xFE0F, 0}, {0x1160, 0},
        {0x1100, 2},   {0x3000, 2},  {0x4E2D, 2}, {0xAC00, 2}, {0xFF21, 2}, {0x20000, 2},
        {0x1F600, 2},  {0x1F1E9, 2}, {0x231A, 2}, // a watch: emoji by default
        {0x2764, 1},   {0x2603, 1},  {0xFF61, 1}, // text-style emoji; halfwidth katakana
        {0x10FFFF, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellWidth(c.c), c.cells) << std::hex << static_cast<unsigned>(c.c);
}

// Adds up what next returns for each character in order. The counter remembers what came before,
// so each text gets a fresh one: a heart adds 1, and a selector after it must add 1 more to reach
// 2.
int cellsOf(const std::u32string& text) {
    CellCounter counter;
    int cells = 0;
    for (const char32_t c : text)
        cells += counter.next(c);
    return cells;
}

TEST(CellWidth, AnEmojiSequenceTakesTheCellsOfOneEmoji) {
    struct Case {
        const char* name;
        std::u32string text;
        int cells;
    };
    // Regional letters pair from the left: of three, two make a flag of 2 cells and the third
    // takes 2 alone, which gives 4.
    const Case cases[] = {
        {"e and a combining acute", U"e\u0301", 1},
        {"a family joined", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", 2},
        {"a flag", U"\U0001F1E9\U0001F1EA", 2},
        {"two flags", U"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 4},
        {"three regional letters: a flag and one alone", U"\U0001F1E9\U0001F1EA\U0001F1EB", 4},
        {"a skin tone", U"\U0001F44D\U0001F3FD", 2},
        {"a skin tone alone", U"\U0001F3FD", 2},
        {"a heart asked for as emoji", U"\u2764\uFE0F", 2},
        {"a heart as text", U"\u2764", 1},
        {"a selector after a letter", U"a\uFE0F", 1},
        {"a joiner between letters joins nothing", U"a\u200Db", 2},
        {"a heart on fire", U"\u2764\uFE0F\u200D\U0001F525", 2},
        {"CJK after an emoji is not joined without a joiner", U"\U0001F600\u4E2D", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(c.text), c.cells) << c.name;
}

} // namespace
} // namespace tintwell
