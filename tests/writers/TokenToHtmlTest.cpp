/*
 * Checks TokenToHtml when it is given its Style directly, so the tests change a local copy and no
 * shared formats. Most go through html(), which turns a short list of hand-made tokens into a
 * finished document. Text is read as UTF-8 here, and a character may begin in one token and end in
 * another, so the order of the tokens matters. The last tests cover the two steps of output,
 * measuring and then writing into a block of that size, and the number text.
 */
#include "writers/TokenToHtml.h"

#include "WriterTestSupport.h"
#include "writers/Utilities.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tintwell {
namespace {

using namespace test;

// The tokens are taken as given and no lexer runs, so a test can cut the text at places of its own
// choice, even within a character.
std::string html(std::initializer_list<Tok> toks, const Style& style = defaultStyle) {
    return documentOf(OutputFormat::Html, toks, style);
}

TEST(TokenToHtml, EmptyListIsTwelveBytesWithTheNul) {
    GlobalBlock block(TokenToHtml(defaultStyle).render(TokenList{}));
    ASSERT_TRUE(block);
    EXPECT_EQ(globalmem::size(block.get()), 12u);
    GlobalBlockLock lock(block.get());
    // The length is passed to both strings, as otherwise the literal would end at its NUL and the
    // last byte would go unchecked.
    EXPECT_EQ(std::string(lock.chars(), 12), std::string("<pre></pre>\0", 12));
}

TEST(TokenToHtml, AllAttributesNestBoldOutermostAndTheFontInnermost) {
    // The first three values are bold, italic and underline, and the last is the colour.
    EXPECT_EQ(html({Num("1")}, styleWith(Element::Numbers, {1, 1, 1, 0, clRed})),
              "<pre><b><i><u><font color=ff0000>1</font></u></i></b></pre>");
    EXPECT_EQ(html({Num("1")}, styleWith(Element::Numbers, {0, 1, 1, 0, clWindowText})),
              "<pre><i><u>1</u></i></pre>");
}

TEST(TokenToHtml, RendersTheDocumentExamples) {
    EXPECT_EQ(html({K("void"), N(" Foo("), K("bool"), N(" Numeric)")}),
              "<pre><b>void</b> Foo(<b>bool</b> Numeric)</pre>");
    EXPECT_EQ(
        html({N("  "), K("if"), N(" (Numeric) Bar("), Num("88"), N(" + "), Num("0xF00"), N(");")}),
        "<pre>  <b>if</b> (Numeric) Bar(<font color=ff0000>88</font> + "
        "<font color=ff0000>0xF00</font>);</pre>");
    // Neighbours of one element are not merged.
    EXPECT_EQ(html({K("unsigned"), K("int")}), "<pre><b>unsigned</b><b>int</b></pre>");
}

// References carry the code point, not the bytes: C3 A9 decodes to 3 * 64 + 41 = 233. ASCII
// control characters are copied unchanged.
TEST(TokenToHtml, EscapesAmpersandAndAnglesAndWritesCharactersAsReferences) {
    const std::pair<std::string, std::string> table[] = {
        {"a<b && b>0", "a&lt;b &amp;&amp; b&gt;0"},
        {"\"'", "\"'"},
        {"\t\r\n\x01\x7F", "\t\r\n\x01\x7F"},
        {"", ""},
        {"// caf\xC3\xA9 \xE2\x82\xAC \xE4\xBD\xA0 \xF0\x9F\x98\x80",
         "// caf&#233; &#8364; &#20320; &#128512;"},
        {"\xC2\x80", "&#128;"},
        // Bytes that are not UTF-8 (only the API can give them) read as U+FFFD each.
        {"a\xE9z", "a&#65533;z"},
        {"\x80\xFF", "&#65533;&#65533;"},
        {"\xED\xA0\x80", "&#65533;&#65533;&#65533;"}, // a surrogate
        {"\xE4\xBD", "&#65533;&#65533;"},             // cut short at the end
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(html({N(in)}), "<pre>" + out + "</pre>") << in;
}

// A token that ends within a character holds its bytes back, and the reference appears in the
// token that brings the last byte, with that token's format. The earlier token still writes its
// tags, even when no text is left between them.
TEST(TokenToHtml, ACharacterSplitOverTwoTokensIsWrittenOnceWhereItsLastByteIs) {
    EXPECT_EQ(documentOf(OutputFormat::Html, "5\xC3\xA9;", Language::Cpp),
              "<pre><font color=ff0000>5</font>&#233;;</pre>");
    EXPECT_EQ(html({Num("5\xC3"), N("\xA9;")}), "<pre><font color=ff0000>5</font>&#233;;</pre>");
    // Four bytes over three tokens.
    EXPECT_EQ(html({N("\xF0\x9F"), Num("\x98"), K("\x80x")}),
              "<pre><font color=ff0000></font><b>&#128512;x</b></pre>");
    // A start that the next token does not continue is invalid; the next byte reads afresh.
    EXPECT_EQ(html({Num("\xC3"), N("A")}), "<pre><font color=ff0000></font>&#65533;A</pre>");
    // The held bytes E4 BD wait for one more continuation byte, but E4 starts a new character.
    // Each of the two becomes U+FFFD, and the new character is then read whole as 20320.
    EXPECT_EQ(html({Num("\xE4\xBD"), N("\xE4\xBD\xA0")}),
              "<pre><font color=ff0000></font>&#65533;&#65533;&#20320;</pre>");
}

// Leaving out the tag lets the reader's own text colour apply. Explicit black must be written,
// since it may differ from that colour.
TEST(TokenToHtml, OnlyTheExactWindowTextValueLeavesTheColourToTheReader) {
    Style style;
    style[Element::Normal].color = clBlack;
    EXPECT_EQ(html({N("x")}, style), "<pre><font color=000000>x</font></pre>");
    style[Element::Normal].color = clWindowText;
    EXPECT_EQ(html({N("x")}, style), "<pre>x</pre>");
}

TEST(TokenToHtml, ASystemColourIsWrittenAsTheDesktopsValue) {
    // The window colour (index 5) is white in the classic scheme and under Wine alike.
    EXPECT_EQ(html({Num("1")}, styleWith(Element::Numbers, {0, 0, 0, 0, systemColorFlag | 5})),
              "<pre><font color=ffffff>1</font></pre>");
    EXPECT_EQ(HtmlColor(clNavy), "000080");
    EXPECT_EQ(HtmlColor(clFuchsia), "ff00ff");
}

TEST(TokenToHtml, WritesTheDocumentStraightIntoABlockOfTheMeasuredSize) {
    const TokenList tokens = tokensOf({K("int"), N(" caf\xC3\xA9 &\r\n")});
    TokenToHtml writer(defaultStyle);
    // Counts the document with its pre tags, here 39 bytes, but neither the text put around it nor
    // the NUL.
    const std::size_t size = writer.measure(tokens);
    GlobalBlock block(writer.writeBlock(tokens, size, "[", "]"));
    // The 3 are the two brackets and the NUL, so the block has 42 bytes.
    EXPECT_EQ(globalmem::size(block.get()), size + 3);
    // release() gives up the ownership, so the block is not freed a second time when the test
    // ends.
    EXPECT_EQ(takeText(block.release()), "[<pre><b>int</b> caf&#233; &amp;\r\n</pre>]");
    // A size that the document does not have is refused, never written past the block.
    EXPECT_THROW(GlobalBlock(writer.writeBlock(tokens, size - 1)), std::logic_error);
    // A size that is too large is refused as well, as the block would end in bytes that were never
    // written. The GlobalBlock around the call would free the block if no exception came.
    EXPECT_THROW(GlobalBlock(writer.writeBlock(tokens, size + 1)), std::logic_error);
}

TEST(NumberToText, PadsAndUsesLowercaseDigits) {
    // Width and base follow the value. Colours use width 6, so that leading zeros are kept and
    // each component has two digits.
    EXPECT_EQ(NumberToText(255, 6, 16), "0000ff");
    EXPECT_EQ(NumberToText(7, 1, 10), "7");
    EXPECT_EQ(NumberToText(233, 0, 10), "233");
    EXPECT_EQ(NumberToText(0, 1, 10), "0");
    EXPECT_EQ(NumberToText(0xABCDEF, 6, 16), "abcdef");
    // The sign appears in base 10 only; in base 16 the 32 bits are written as they are, so -1
    // gives eight f.
    EXPECT_EQ(NumberToText(-5, 0, 10), "-5");
    EXPECT_EQ(NumberToText(-1, 0, 16), "ffffffff");
}

} // namespace
} // namespace tintwell
