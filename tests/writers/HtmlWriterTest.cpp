/*
 * Checks the HTML output at two levels: the pieces that TokenToHtml gives for one element, and the
 * whole document that RenderHtml returns as a global memory block. Neither call is passed a style,
 * so both depend on the shared formats that formatOf hands out by reference, and the tests that
 * render or alter them construct a FormatsGuard first. Escaping, colour text and number text are
 * also checked by direct calls, so a failure there can be told apart from a failure in the nesting
 * of tags.
 */
#include "writers/HtmlWriter.h"

#include "WriterTestSupport.h"
#include "writers/Utilities.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;
using Pieces = std::vector<std::string>;

TEST(HtmlWriter, EmptyListIsTwelveBytesWithTheNul) {
    FormatsGuard guard;
    GlobalBlock block(RenderHtml(TokenList{}));
    ASSERT_TRUE(block);
    // 5 bytes for the opening tag, 6 for the closing one and 1 for the NUL: the block must have no
    // slack, or a reader that goes by its size would take extra bytes.
    EXPECT_EQ(globalmem::size(block.get()), 12u);
    GlobalBlockLock lock(block.get());
    EXPECT_EQ(std::string(lock.chars(), 12), std::string("<pre></pre>\0", 12));
}

TEST(HtmlWriter, DefaultFormatsGiveThesePiecesPerElement) {
    FormatsGuard guard;
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Normal, " Foo("), Pieces({" Foo("}));
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Keyword, "void"), Pieces({"<b>", "void", "</b>"}));
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Numbers, "88"),
              Pieces({"<font color=ff0000>", "88", "</font>"}));
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Comment, "// Foo"),
              Pieces({"<i>", "<font color=000080>", "// Foo", "</font>", "</i>"}));
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Pragma, "#define Foo"),
              Pieces({"<font color=008000>", "#define Foo", "</font>"}));
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Text, "'text'"),
              Pieces({"<font color=ff00ff>", "'text'", "</font>"}));
}

// Tags close in the reverse of the order they open, so the elements nest properly. With bits 5
// (bold and underline) the pieces are <b>, <u>, 1, </u>, </b>.
TEST(HtmlWriter, EveryAttributeCombinationNestsBoldItalicUnderlineFont) {
    FormatsGuard guard;
    for (int bits = 0; bits < 16; ++bits) {
        // Each round sets all four fields of the same shared format, so nothing is left over from
        // the round before.
        ElementFormat& f = formatOf(Element::Numbers);
        f.bold = bits & 1;
        f.italic = (bits >> 1) & 1;
        f.underline = (bits >> 2) & 1;
        f.color = (bits & 8) ? clRed : clWindowText;
        Pieces expected;
        if (f.bold) expected.push_back("<b>");
        if (f.italic) expected.push_back("<i>");
        if (f.underline) expected.push_back("<u>");
        if (bits & 8) expected.push_back("<font color=ff0000>");
        expected.push_back("1");
        if (bits & 8) expected.push_back("</font>");
        if (f.underline) expected.push_back("</u>");
        if (f.italic) expected.push_back("</i>");
        if (f.bold) expected.push_back("</b>");
        EXPECT_EQ(piecesOf<TokenToHtml>(Element::Numbers, "1"), expected) << "bits " << bits;
    }
}

TEST(HtmlWriter, RendersTheDocumentExamples) {
    FormatsGuard guard;
    EXPECT_EQ(takeText(RenderHtml(tokensOf({K("void"), N(" Foo("), K("bool"), N(" Numeric)")}))),
              "<pre><b>void</b> Foo(<b>bool</b> Numeric)</pre>");
    EXPECT_EQ(takeText(RenderHtml(tokensOf({N("  "), K("if"), N(" (Numeric) Bar("), Num("88"),
                                            N(" + "), Num("0xF00"), N(");")}))),
              "<pre>  <b>if</b> (Numeric) Bar(<font color=ff0000>88</font> + "
              "<font color=ff0000>0xF00</font>);</pre>");
    // Neighbours of one element are not merged.
    EXPECT_EQ(takeText(RenderHtml(tokensOf({K("unsigned"), K("int")}))),
              "<pre><b>unsigned</b><b>int</b></pre>");
}

// The input is taken byte by byte here: each byte from 0x80 up becomes a decimal reference of its
// own value, as 0xE9 gives 233. Control characters and 0x7F stay as they are, and so do quotes,
// since the text never lands inside an attribute.
TEST(HtmlWriter, EscapesOnlyAmpersandAnglesAndHighBytes) {
    const std::pair<std::string, std::string> table[] = {
        {"a<b && b>0", "a&lt;b &amp;&amp; b&gt;0"},
        {"\"'", "\"'"},
        {"\xE9", "&#233;"},
        {"\x80\xFF", "&#128;&#255;"},
        {"\t\r\n\x01\x7F", "\t\r\n\x01\x7F"},
        {"", ""},
    };
    PieceList pieces;
    TokenToHtml writer(&pieces);
    for (const auto& [in, out] : table)
        EXPECT_EQ(writer.EscapeText(in), out) << in;
}

// The test is on the stored colour value, not on what it resolves to. Black gets a font tag even
// where the desktop's window text is black too.
TEST(HtmlWriter, OnlyTheExactWindowTextValueSuppressesTheFontTag) {
    FormatsGuard guard;
    formatOf(Element::Normal).color = clBlack;
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Normal, "x"),
              Pieces({"<font color=000000>", "x", "</font>"}));
    formatOf(Element::Normal).color = clWindowText;
    EXPECT_EQ(piecesOf<TokenToHtml>(Element::Normal, "x"), Pieces({"x"}));
}

TEST(HtmlWriter, OtherSystemColoursResolveAtRenderTime) {
    FormatsGuard guard;
    const int highlight = 13;
    // The desktop decides this value, so the expected text is computed at run time. The lowest
    // byte is red, while HTML wants red first, hence the order of the shifts below.
    const std::uint32_t bgr = systemColor(highlight);
    // Six hex digits and the NUL need seven bytes.
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    EXPECT_EQ(HtmlColor(static_cast<TColor>(0x80000000u | highlight)), expected);
    EXPECT_EQ(HtmlColor(clNavy), "000080");
    EXPECT_EQ(HtmlColor(clFuchsia), "ff00ff");
    EXPECT_EQ(HtmlColor(clRed), "ff0000");
}

TEST(NumberToText, PadsAndUsesLowercaseDigits) {
    // The second argument is a minimum width filled with zeros: ff becomes 0000ff. A longer number
    // is not cut, and width 0 adds nothing.
    EXPECT_EQ(NumberToText(255, 6, 16), "0000ff");
    EXPECT_EQ(NumberToText(7, 1, 10), "7");
    EXPECT_EQ(NumberToText(233, 0, 10), "233");
    EXPECT_EQ(NumberToText(0, 1, 10), "0");
    EXPECT_EQ(NumberToText(0xABCDEF, 6, 16), "abcdef");
    EXPECT_EQ(NumberToText(-5, 0, 10), "-5");
    // In base 16 a negative number is written as its 32-bit two's complement pattern, while base
    // 10 gives it a minus sign.
    EXPECT_EQ(NumberToText(-1, 0, 16), "ffffffff");
}

} // namespace
} // namespace tintwell
