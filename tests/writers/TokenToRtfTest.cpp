/*
 * Renders short token lists or source text as RTF and compares the bytes that come out. The
 * constants hold the fixed start and end of a document in the default style; body() strips them so
 * that a case can state just the text between. Cases that change a colour change the colour table
 * too, so they compare the whole document or its end.
 */
#include "writers/TokenToRtf.h"

#include "WriterTestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

const std::string header =
    "{\\rtf1\\ansi\\deff0\\deftab480{\\fonttbl{\\f0\\fnil\\fcharset1 Courier New;}}\r\n";
// The empty entry before the first semicolon is colour 0, the default that \cf0 returns to. Red,
// the third entry after it, is therefore the \cf3 of numbers, and navy, the fifth, the \cf5 of
// comments.
const std::string defaultColorTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
    "\\red255\\green0\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}"
    "\\deflang1033\\pard\\plain\\f0\\fs20 ";
const std::string trailer = "\\par }";

std::string rtf(std::initializer_list<Tok> toks, const Style& style = defaultStyle) {
    return documentOf(OutputFormat::Rtf, toks, style);
}

// The body of a document with the default header, or the whole document when it has
// another header.
std::string body(const std::string& document) {
    const std::string start = header + defaultColorTable;
    if (document.rfind(start, 0) != 0 || !document.ends_with(trailer)) return document;
    return document.substr(start.size(), document.size() - start.size() - trailer.size());
}

TEST(TokenToRtf, EmptyListIsHeaderColourTableAndTrailer) {
    EXPECT_EQ(rtf({}), header + defaultColorTable + trailer);
}

TEST(TokenToRtf, AllAttributesCloseInTheOrderTheyOpen) {
    EXPECT_TRUE(rtf({P("#x")}, styleWith(Element::Pragma, {1, 1, 1, 0, clBlue}))
                    .ends_with("\\b\\i\\ul\\cf6 #x\\b0\\i0\\ul0\\cf0 \\par }"));
}

TEST(TokenToRtf, RendersTheDocumentExample) {
    // One space after a control word belongs to it and is not text, so \b0 has two spaces after it
    // where the next token itself begins with one.
    EXPECT_EQ(rtf({K("void"), N(" Foo("), K("bool"), N(" Numeric)")}),
              header + defaultColorTable + "\\b void\\b0  Foo(\\b bool\\b0  Numeric)\\par }");
    EXPECT_EQ(body(rtf({K("if"), N(" (x)")})), "\\b if\\b0  (x)");
}

TEST(TokenToRtf, ColouredNormalGetsControlWordsAndItsTableEntry) {
    // The first 30 characters open the table and hold its black first entry; the red one takes
    // their place.
    EXPECT_EQ(rtf({N("x")}, styleWith(Element::Normal, {0, 0, 0, 0, clRed})),
              header + "{\\colortbl;\\red255\\green0\\blue0;" + defaultColorTable.substr(30) +
                  "\\cf1 x\\cf0 \\par }");
}

TEST(TokenToRtf, ColourEntriesGiveRedGreenBlueInDecimal) {
    EXPECT_EQ(RtfColorEntry(clNavy), "\\red0\\green0\\blue128");
    EXPECT_EQ(RtfColorEntry(clFuchsia), "\\red255\\green0\\blue255");
    // The value is laid out as 0xBBGGRR: 01 is red 1, 7F green 127, 0A blue 10.
    EXPECT_EQ(RtfColorEntry(0x0A7F01), "\\red1\\green127\\blue10");
}

TEST(TokenToRtf, EscapesBracesBackslashesAndLineEnds) {
    // CR LF and LF CR each make one \par, and the second byte of the pair passes through raw,
    // which RTF readers ignore.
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
        {"\t", "\t"},
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(body(rtf({N(in)})), out);
}

TEST(TokenToRtf, ALineEndSplitOverTwoTokensIsOneParagraphMark) {
    EXPECT_EQ(body(rtf({N("a\r"), N("\nb")})), "a\\par \r\n\nb");
    EXPECT_EQ(body(rtf({Com("//\n"), N("\r")})), "\\i\\cf5 //\\par \r\n\\i0\\cf0 \r");
    EXPECT_EQ(body(rtf({N("\r"), N("\r")})), "\\par \r\n\\par \r\n");
    // The byte that ends a number is a token of its own: still one paragraph per line.
    EXPECT_EQ(body(documentOf(OutputFormat::Rtf, "int a = 2\r\nb\r\n", Language::Cpp)),
              "\\b int\\b0  a = \\cf3 2\\cf0 \\par \r\n\nb\\par \r\n\n");
}

TEST(TokenToRtf, CharactersBeyondAsciiAreSigned16BitUnicodeWords) {
    const std::pair<std::string, std::string> table[] = {
        {"// caf\xC3\xA9 \xE2\x82\xAC \xE4\xBD\xA0 \xF0\x9F\x98\x80",
         "// caf\\u233? \\u8364? \\u20320? \\u-10179?\\u-8704?"},
        {"\xEF\xBF\xBF", "\\u-1?"},
        {"\xE9\t", "\\u-3?\t"}, // not UTF-8: U+FFFD
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(body(rtf({N(in)})), out);
    // A character split over two tokens appears whole, in the format of the token that completes
    // it.
    EXPECT_EQ(body(rtf({Num("5\xC3"), N("\xA9;")})), "\\cf3 5\\cf0 \\u233?;");
}

TEST(TokenToRtf, FontNamesCannotBreakTheFontTable) {
    const std::pair<std::string, std::string> table[] = {
        {"Consolas", "Consolas"},      {"A\\b{c}d;e\r\nf\x01", "Abcdef"},
        {"\xC3\x89lan", "\\u201?lan"}, {";{}", "Courier New"},
        {"", "Courier New"},
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(rtfFontName(in), out) << in;
}

} // namespace
} // namespace tintwell
