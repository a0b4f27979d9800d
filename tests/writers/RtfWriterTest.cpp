/*
 * Checks the RTF output piece by piece through TokenToRtf and as whole documents through
 * RenderRtf. Formats come from the shared table behind formatOf, so the tests that render or alter
 * them construct a FormatsGuard first. A whole document is the header, the colour table with the
 * start of the paragraph, the tokens and a trailer; the first two are kept as constants here, and
 * the tests put the expected text together from them.
 */
#include "writers/RtfWriter.h"

#include "WriterTestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;
using Pieces = std::vector<std::string>;

const std::string header =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset1 Courier New;}}\r\n";
const std::string defaultColorTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
    "\\red255\\green0\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}"
    "\\deflang1033\\pard\\plain\\f0\\fs20 ";

TEST(RtfWriter, EmptyListIsHeaderColourTableAndTrailer) {
    FormatsGuard guard;
    EXPECT_EQ(takeText(RenderRtf(TokenList{})), header + defaultColorTable + "\\par }");
}

TEST(RtfWriter, DefaultFormatsGiveThesePiecesPerElement) {
    FormatsGuard guard;
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Keyword, "void"),
              Pieces({"\\b", " ", "void", "\\b0", " "}));
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Numbers, "88"),
              Pieces({"\\cf3", " ", "88", "\\cf0", " "}));
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Text, "'text'"),
              Pieces({"\\cf4", " ", "'text'", "\\cf0", " "}));
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Comment, "// Foo"),
              Pieces({"\\i", "\\cf5", " ", "// Foo", "\\i0", "\\cf0", " "}));
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Pragma, "#define Foo"),
              Pieces({"\\cf6", " ", "#define Foo", "\\cf0", " "}));
    EXPECT_EQ(piecesOf<TokenToRtf>(Element::Normal, " (x)"), Pieces({" (x)"}));
}

// RTF control words switch properties on and off and do not nest, so the closing words can keep
// the opening order. With bits 9 the pieces are \b, \cf6, a space, #x, \b0, \cf0 and a space.
TEST(RtfWriter, EveryAttributeCombinationUsesTheSameOrderToOpenAndClose) {
    FormatsGuard guard;
    for (int bits = 0; bits < 16; ++bits) {
        ElementFormat& f = formatOf(Element::Pragma);
        f.bold = bits & 1;
        f.italic = (bits >> 1) & 1;
        f.underline = (bits >> 2) & 1;
        f.color = (bits & 8) ? clBlue : clWindowText;
        Pieces expected;
        if (f.bold) expected.push_back("\\b");
        if (f.italic) expected.push_back("\\i");
        if (f.underline) expected.push_back("\\ul");
        if (bits & 8) expected.push_back("\\cf6");
        // One space ends the last control word and is not shown by the reader; without it, letters
        // of the text could be read as part of the word. With no control words there must be none,
        // as it would then be shown.
        if (bits) expected.push_back(" ");
        expected.push_back("#x");
        if (f.bold) expected.push_back("\\b0");
        if (f.italic) expected.push_back("\\i0");
        if (f.underline) expected.push_back("\\ul0");
        if (bits & 8) expected.push_back("\\cf0");
        if (bits) expected.push_back(" ");
        EXPECT_EQ(piecesOf<TokenToRtf>(Element::Pragma, "#x"), expected) << "bits " << bits;
    }
}

TEST(RtfWriter, RendersTheDocumentExample) {
    FormatsGuard guard;
    // Two spaces follow \b0 in the result: the first ends the control word, the second is the one
    // in front of Foo in the source.
    EXPECT_EQ(takeText(RenderRtf(tokensOf({K("void"), N(" Foo("), K("bool"), N(" Numeric)")}))),
              header + defaultColorTable + "\\b void\\b0  Foo(\\b bool\\b0  Numeric)\\par }");
    EXPECT_EQ(takeText(RenderRtf(tokensOf({K("if"), N(" (x)")}))),
              header + defaultColorTable + "\\b if\\b0  (x)\\par }");
}

TEST(RtfWriter, ColouredNormalGetsControlWordsAndItsTableEntry) {
    FormatsGuard guard;
    formatOf(Element::Normal).color = clRed;
    const std::string doc = takeText(RenderRtf(tokensOf({N("x")})));
    // 30 characters are cut off: 11 for the opening of the table and its empty entry, 19 for the
    // first black entry. Red takes that place, and the other five entries stay as they were.
    EXPECT_EQ(doc, header + "{\\colortbl;\\red255\\green0\\blue0;" + defaultColorTable.substr(30) +
                       "\\cf1 x\\cf0 \\par }");
}

TEST(RtfWriter, ColourEntriesResolveSystemColours) {
    EXPECT_EQ(RtfColorEntry(clNavy), "\\red0\\green0\\blue128");
    EXPECT_EQ(RtfColorEntry(clFuchsia), "\\red255\\green0\\blue255");
    // System colour 5 is the window background, and the value passed below is the same index with
    // the top bit set. Components are written in decimal, with red from the lowest byte.
    const std::uint32_t window = systemColor(5);
    EXPECT_EQ(RtfColorEntry(static_cast<TColor>(0x80000005u)),
              "\\red" + std::to_string(window & 0xFF) + "\\green" +
                  std::to_string((window >> 8) & 0xFF) + "\\blue" +
                  std::to_string((window >> 16) & 0xFF));
}

// The first character of a line end writes \par, and its partner, in either order, is copied as it
// is. RTF readers skip bare CR and LF, so a pair shows as one line end. Two equal characters are
// two line ends, and so are a CR and an LF with text between them.
TEST(RtfWriter, EscapesBracesBackslashesAndLineEnds) {
    const std::pair<std::string, std::string> table[] = {
        {"{a\\b}", "\\{a\\\\b\\}"},
        {"\r\n", "\\par \r\n\n"},
        {"\n", "\\par \r\n"},
        {"\r", "\\par \r\n"},
        {"\n\r", "\\par \r\n\r"},
        {"\n\n", "\\par \r\n\\par \r\n"},
        {"\r\r", "\\par \r\n\\par \r\n"},
        {"\r\n\r\n", "\\par \r\n\n\\par \r\n\n"},
        {"\rx\n", "\\par \r\nx\\par \r\n"},
        {"\xE9\t", "\xE9\t"},
    };
    PieceList pieces;
    // One writer serves all rows, so a line end that closes one row must not affect the first
    // character of the next.
    TokenToRtf writer(&pieces);
    for (const auto& [in, out] : table)
        EXPECT_EQ(writer.EscapeText(in), out);
}

// A CR at the end of one token and an LF at the start of the next therefore give two \par, where
// the same pair within one token gives one.
TEST(RtfWriter, LineEndMemoryStartsAfreshForEveryToken) {
    FormatsGuard guard;
    const std::string doc = takeText(RenderRtf(tokensOf({N("a\r"), N("\nb")})));
    EXPECT_EQ(doc, header + defaultColorTable + "a\\par \r\n\\par \r\nb\\par }");
}

} // namespace
} // namespace tintwell
