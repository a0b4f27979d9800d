// The layout of a picture: what each line shows and in which style, before any font.
#include "picture/Layout.h"

#include "TestSupport.h"
#include "core/Unicode.h"

#include <gtest/gtest.h>

namespace tintwell::picture {
namespace {

using namespace test;

// Each code must be a letter that stands for an element, as the lookup's result is dereferenced
// unchecked.
TokenList tokensOf(std::initializer_list<Tok> toks) {
    TokenList list;
    for (const Tok& t : toks)
        list.append(*elementOfLetter(t.code), t.text);
    return list;
}

// Each line as its characters in UTF-8.
std::vector<std::string> linesOf(const PictureLayout& layout) {
    // Joins a line's runs, so run borders and styles vanish here; tests of those read layout.lines
    // directly. A line without runs still gives an empty string, which keeps the indexes those of
    // the layout.
    std::vector<std::string> lines;
    for (const PictureLine& line : layout.lines) {
        std::string text;
        for (const TextRun& run : line.runs)
            for (char32_t c : run.text)
                appendUtf8(text, c);
        lines.push_back(text);
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(PictureLayout, LinesTabsAndCharactersAreLaidOutAsTheDocumentsWriteThem) {
    struct Case {
        const char* name;
        std::string text;
        // 0 keeps tabs in the documents; the layout then uses stops of four.
        int tabWidth;
        Lines lines;
    };
    // With kept tabs the stops are 4, 8 and 12: x lands in column 4, yz in 8 and ! in 12, so the
    // tabs become four, three and two blanks. Some literals are split because a hex escape
    // swallows every hex digit after it: \x01b would be one character, not a control character and
    // a b.
    const Case cases[] = {
        {"line end at the end starts no line", "a\n", 0, {"a"}},
        {"a lone line end is one empty line", "\nx", 0, {"", "x"}},
        {"blanks at the ends of lines and blank lines at the end are left out",
         "a \t\n \n\x01"
         "b\x7F\n\t\n  \r\n\n",
         4,
         {"a", "", " b"}},
        {"CR LF is one line end, LF CR two", "a\r\nb\n\rc", 0, {"a", "b", "", "c"}},
        {"CR alone ends a line", "a\rb", 0, {"a", "b"}},
        {"an LF after a lone CR and a character is a line end of its own",
         "\r\xC3\xA9\nx",
         0,
         {"", "\xC3\xA9", "x"}},
        {"blank lines in between", "a\n\n\nb", 0, {"a", "", "", "b"}},
        {"kept tabs go to the next multiple of four", "\tx\tyz\t!", 0, {"    x   yz  !"}},
        {"tabs to the tab width", "ab\tc\n\td", 3, {"ab c", "   d"}},
        {"a tab's column counts characters, not bytes", "\xC3\xA9\tx", 4, {"\xC3\xA9   x"}},
        {"control characters keep their place as blanks",
         "a\x01"
         "b\x7F"
         "c",
         0,
         {"a b c"}},
        {"invalid UTF-8 becomes U+FFFD",
         "a\xFF"
         "b",
         0,
         {"a\xEF\xBF\xBD"
          "b"}},
        {"CJK and emoji stay as they are",
         "\xE4\xBD\xA0 \xF0\x9F\x98\x80",
         0,
         {"\xE4\xBD\xA0 \xF0\x9F\x98\x80"}},
    };
    for (const Case& c : cases) {
        Style style;
        style.look.tabWidth = c.tabWidth;
        TokenList tokens;
        // One token holds the whole text, so no result here depends on a token border.
        tokens.append(Element::Normal, c.text);
        EXPECT_EQ(linesOf(layoutOf(tokens, style)), c.lines) << c.name;
    }
}

TEST(PictureLayout, ACharacterSplitOverTwoTokensIsJoinedInTheStyleOfTheSecond) {
    // E4 BD ends the first token and A0 opens the second; together they are U+4F60, which shares a
    // run with z. The lone E4 is followed by !, which cannot continue it, so it becomes U+FFFD. It
    // and the ! have one style and make one run: three in all.
    const TokenList tokens = tokensOf({N("a\xE4\xBD"), K("\xA0z"), N("\xE4"), N("!")});
    const PictureLayout layout = layoutOf(tokens, defaultStyle);
    EXPECT_EQ(linesOf(layout), Lines{"a\xE4\xBD\xA0z\xEF\xBF\xBD!"});
    ASSERT_EQ(layout.lines[0].runs.size(), 3u);
    EXPECT_EQ(layout.lines[0].runs[1].text, U"\u4F60z");
    EXPECT_TRUE(layout.lines[0].runs[1].style.bold);
}

TEST(PictureLayout, RunsCarryEachElementsResolvedColourAndAttributes) {
    Style style;
    // Shows below as the last flag, set for the string literal alone.
    style[Element::Text].underline = 1;
    const TokenList tokens = tokensOf(
        {K("int"), N(" x = "), Num("1"), N(" + "), Num("2"), N("; "), C("\"s\""), Com("// c")});
    const PictureLayout layout = layoutOf(tokens, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextRun>& runs = layout.lines[0].runs;
    struct Expected {
        std::u32string text;
        RunStyle style;
    };
    const Expected expected[] = {
        {U"int", {0x000000, true, false, false}},
        {U" x = ", {0x000000, false, false, false}},
        // Neighbours of one style are one run.
        {U"1", {0x0000FF, false, false, false}},
        {U" + ", {0x000000, false, false, false}},
        {U"2", {0x0000FF, false, false, false}},
        {U"; ", {0x000000, false, false, false}},
        {U"\"s\"", {0xFF00FF, false, false, true}},
        {U"// c", {0x800000, false, true, false}},
    };
    // Stops on a different count, as the loop indexes both arrays by i.
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].style, expected[i].style) << i;
    }
}

TEST(PictureLayout, WindowTextIsBlackOnWhiteAndWhiteOnADarkPageWhileSetColoursStay) {
    Style style;
    style[Element::Keyword].color = clYellow;
    const TokenList tokens = tokensOf({N("a"), K("b")});
    EXPECT_EQ(layoutOf(tokens, style).page, 0xFFFFFFu);
    EXPECT_EQ(layoutOf(tokens, style).lines[0].runs[0].style.color, 0x000000u);
    // The tokens stay the same for the second layout, so only the new page can turn the first run
    // from black to white.
    style.look.background = 0x202020;
    const PictureLayout dark = layoutOf(tokens, style);
    EXPECT_EQ(dark.page, 0x202020u);
    EXPECT_EQ(dark.lines[0].runs[0].style.color, 0xFFFFFFu);
    EXPECT_EQ(dark.lines[0].runs[1].style.color, static_cast<std::uint32_t>(clYellow));
    // A system colour other than window text is looked up, as the documents do.
    style[Element::Normal].color = static_cast<TColor>(0x8000000D); // highlight
    // The low byte 0x0D is the 13 asked of systemColor. The page is still dark here, yet this
    // colour is expected as looked up, not as white.
    EXPECT_EQ(layoutOf(tokens, style).lines[0].runs[0].style.color, systemColor(13));
}

TEST(PictureLayout, LineNumbersComeFirstInTheDocumentsGreyAndWidth) {
    Style style;
    style.look.lineNumbers = true;
    style.look.background = 0x1E1E1E;
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "x\n";
    TokenList tokens;
    // The eleventh line is empty but stays, since the y after it keeps it from being a blank line
    // at the end. Twelve lines make each label two digits and a space.
    tokens.append(Element::Normal, text + "\n\ty");
    const PictureLayout layout = layoutOf(tokens, style);
    const Lines lines = linesOf(layout);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], " 1 x");
    EXPECT_EQ(lines[9], "10 x");
    EXPECT_EQ(lines[10], "11 ");
    // The number takes no part in the tab's column.
    EXPECT_EQ(lines[11], "12     y");
    for (const PictureLine& line : layout.lines) {
        EXPECT_EQ(line.runs[0].style, (RunStyle{readableGrey(0x1E1E1E), false, false, false}));
        EXPECT_EQ(line.runs[0].text.size(), 3u);
    }
}

TEST(PictureLayout, ALongLineIsCutIntoRunsThatJoinBackToIt) {
    TokenList tokens;
    tokens.append(Element::Normal, std::string(longestRun * 2 + 5, 'x'));
    const PictureLayout layout = layoutOf(tokens, defaultStyle);
    // All the text has one style, so only its length can cut it. Two runs hold at most longestRun
    // * 2 characters, so the 5 left over need a third.
    ASSERT_EQ(layout.lines[0].runs.size(), 3u);
    for (const TextRun& run : layout.lines[0].runs)
        EXPECT_LE(run.text.size(), longestRun);
    EXPECT_EQ(linesOf(layout)[0], std::string(longestRun * 2 + 5, 'x'));
}

TEST(PictureLayout, ALexerCanHandItsTokensStraightToTheBuilder) {
    LayoutBuilder builder(defaultStyle);
    // The builder takes the tokens in place of a TokenList; finish comes after the last of them.
    lexText(cppSample, Language::Cpp, builder);
    const PictureLayout streamed = builder.finish();
    TokenList kept;
    lexText(cppSample, Language::Cpp, kept);
    const PictureLayout fromList = layoutOf(kept, defaultStyle);
    EXPECT_EQ(linesOf(streamed), linesOf(fromList));
    EXPECT_EQ(linesOf(streamed).size(), 7u);
    EXPECT_EQ(linesOf(streamed)[6], "} // Foo");
}

} // namespace
} // namespace tintwell::picture
