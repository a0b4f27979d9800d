/*
 * Checks the HTML forms of highlighted source: the styled block, the full page around it, the
 * picture fragment and the clipboard block with its offset header. The helpers styled() and
 * pasted() render tokens and hand back the markup to compare, pasted() after cutting the fragment
 * out of the clipboard block. The two shapes differ: the styled block relies on white-space:pre
 * and keeps raw line ends, while the pasted one writes breaks and tab references. Round trips
 * through textOfHtml() check that the markup still carries the source text, with line ends brought
 * to LF by withLfLineEnds().
 */
#include "writers/TokenToStyledHtml.h"

#include "HtmlText.h"
#include "WriterTestSupport.h"
#include "core/Unicode.h"
#include "writers/HtmlPages.h"

#include <gtest/gtest.h>
#include <regex>

namespace tintwell {
namespace {

using namespace test;

// The opening tag in the default style. It carries Normal's look, so a span needs to state just
// its differences from this.
const std::string blockStart = "<pre style=\"font-family:'Courier New',monospace;font-size:10pt;"
                               "color:#000000;margin:0;white-space:pre;tab-size:4\">";

std::string styled(std::initializer_list<Tok> toks, const Style& style = defaultStyle) {
    return documentOf(OutputFormat::StyledHtml, toks, style);
}

// CR LF pairs must go first: replacing lone CRs before them would make two line ends of each pair.
// "\n\r\r\n" becomes three LFs, for the LF, the lone CR and the pair.
std::string withLfLineEnds(std::string text) {
    text = std::regex_replace(text, std::regex("\r\n"), "\n");
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

TEST(TokenToStyledHtml, TheBlockCarriesFontSizeAndNormalsColourAndNormalTextHasNoSpan) {
    EXPECT_EQ(styled({}), blockStart + "</pre>");
    EXPECT_EQ(styled({N("a < b")}), blockStart + "a &lt; b</pre>");
}

TEST(TokenToStyledHtml, EachElementsSpanCarriesOnlyWhatDiffersFromNormal) {
    // The window-text colour comes out as #000000, the same as the block's own, so the expected
    // span names no colour.
    Style style = styleWith(Element::Text, {1, 1, 1, 0, clWindowText});
    EXPECT_EQ(styled({C("s")}, style), blockStart +
                                           "<span style=\"font-weight:bold;font-style:italic;"
                                           "text-decoration:underline\">s</span></pre>");
    // The window-text colour still differs from a red Normal: the span names it.
    style[Element::Normal].color = clRed;
    EXPECT_EQ(styled({N("a"), C("s")}, style),
              "<pre style=\"font-family:'Courier New',monospace;font-size:10pt;color:#ff0000;"
              "margin:0;white-space:pre;tab-size:4\">a<span style=\"color:#000000;font-weight:bold;"
              "font-style:italic;text-decoration:underline\">s</span></pre>");
    // An element that looks like Normal needs no span.
    EXPECT_EQ(styled({C("s")}, styleWith(Element::Text, defaultFormats[0])),
              blockStart + "s</pre>");
}

// The two keywords in a row fall into one span with their texts joined; the Normal text after them
// closes it, so the last keyword opens a new one.
TEST(TokenToStyledHtml, NeighbouringTokensOfOneElementShareASpan) {
    EXPECT_EQ(styled({K("unsigned"), K("int"), N(" x"), K("const")}),
              blockStart + "<span style=\"font-weight:bold\">unsignedint</span> x<span "
                           "style=\"font-weight:bold\">const</span></pre>");
}

// Spans inherit from the block, so once Normal is bold, an element that is not bold has to say
// font-weight:normal or it would be shown bold.
TEST(TokenToStyledHtml, ABoldNormalMovesBoldToTheBlockAndOtherElementsUndoIt) {
    const std::string doc =
        styled({N("a"), Num("1")}, styleWith(Element::Normal, {1, 0, 0, 0, clMaroon}));
    EXPECT_NE(doc.find("color:#800000;font-weight:bold;margin:0"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<span style=\"color:#ff0000;font-weight:normal\">1</span>"),
              std::string::npos)
        << doc;
}

TEST(TokenToStyledHtml, TheTextReadBackIsTheSourceWithLfLineEnds) {
    const std::string sources[] = {
        std::string(cppSample),
        "/* caf\xC3\xA9\r\n \xE4\xBD\xA0 */ x = \"<&>\";\r\n// \xF0\x9F\x98\x80\rlast",
        "\n\r\r\n#define A \\\r\n  1\r\n",
    };
    // Both languages read each source, so the text must survive even where the lexer cuts it into
    // tokens by the other language's rules.
    for (const std::string& source : sources) {
        for (Language language : {Language::Cpp, Language::Delphi}) {
            const std::string doc = documentOf(OutputFormat::StyledHtml, source, language);
            EXPECT_EQ(doc.find('\r'), std::string::npos);
            EXPECT_EQ(textOfHtml(doc), withLfLineEnds(source));
        }
    }
    const std::string delphi(delphiSample);
    EXPECT_EQ(textOfHtml(documentOf(OutputFormat::StyledHtml, delphi, Language::Delphi)), delphi);
}

// The name passes through two layers of quoting. A backslash protects quotes and backslashes
// inside the CSS string, and character references protect the double-quoted style attribute around
// it. Line ends are dropped, and UTF-8 letters stay as they are.
TEST(TokenToStyledHtml, FontNamesAreQuotedSafely) {
    const std::pair<std::string, std::string> table[] = {
        {"Courier New", "'Courier New'"},
        {"O'Brien \\ Mono", "'O\\'Brien \\\\ Mono'"},
        {"a\"><script>&\r\n", "'a&quot;&gt;&lt;script&gt;&amp;'"},
        {"Caf\xC3\xA9", "'Caf\xC3\xA9'"},
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(cssFontName(in), out) << in;
}

TEST(HtmlPages, APageHasItsTitleAndTheBlockAsItsBody) {
    TokenList tokens = tokensOf({K("int")});
    EXPECT_EQ(
        takeText(render(OutputFormat::Html5, tokens, defaultStyle, {.title = "a<b>&\xC3\xA9.cpp"})),
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>a&lt;b&gt;&amp;\xC3\xA9.cpp</title>\n</head>\n<body>\n" +
            blockStart + "<span style=\"font-weight:bold\">int</span></pre>" +
            "\n</body>\n</html>\n");
    // With no title given, the page is called stdin.
    EXPECT_NE(
        takeText(render(OutputFormat::Html5, tokens, defaultStyle)).find("<title>stdin</title>"),
        std::string::npos);
}

TEST(HtmlPages, APictureFragmentIsAnImgOfItsBase64AtTheSizeGiven) {
    // The lengths 0 to 3 cover each kind of base64 padding. The last entry gives its length of 4
    // because a view made from the bare literal would stop at the zero byte.
    const std::pair<std::string_view, std::string_view> table[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {std::string_view("\xFF\xFE\x00\x01", 4), "//4AAQ=="},
    };
    for (const auto& [bytes, base64] : table) {
        const std::vector<std::uint8_t> png(bytes.begin(), bytes.end());
        EXPECT_EQ(pictureFragment(png, 120, 60),
                  "<img width=\"120\" height=\"60\" src=\"data:image/png;base64," +
                      std::string(base64) + "\">");
    }
}

// Reads one offset from the clipboard header, where a label is followed by a colon, exactly ten
// digits and CR LF. The colon in the search keeps "StartFragment" from matching the marker comment
// of the same name.
std::size_t offsetAfter(const std::string& block, const std::string& label) {
    const std::size_t at = block.find(label + ":");
    EXPECT_NE(at, std::string::npos) << label;
    const std::string digits = block.substr(at + label.size() + 1, 10);
    EXPECT_EQ(block.substr(at + label.size() + 11, 2), "\r\n") << label;
    return std::stoul(digits);
}

TEST(HtmlPages, TheClipboardHeadersOffsetsPointWhereTheySayInUtf8Bytes) {
    // Non-ASCII text before and inside the fragment: the offsets count bytes.
    const std::string source = "// \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\nint caf\xC3\xA9;\n";
    TokenList tokens;
    lexText(source, Language::Cpp, tokens);
    const std::string block = takeText(render(OutputFormat::ClipboardHtml, tokens, defaultStyle));
    EXPECT_EQ(block.rfind("Version:0.9\r\nStartHTML:", 0), 0u);
    const std::size_t startHtml = offsetAfter(block, "StartHTML");
    const std::size_t endHtml = offsetAfter(block, "EndHTML");
    // The fragment starts right after its start marker and ends right before its end marker, so
    // neither marker is part of it. EndHTML equals the block's size, so it points past the last
    // byte.
    const std::size_t startFragment = offsetAfter(block, "StartFragment");
    const std::size_t endFragment = offsetAfter(block, "EndFragment");
    EXPECT_EQ(block.substr(startHtml, 6), "<html>");
    EXPECT_EQ(endHtml, block.size());
    EXPECT_TRUE(block.substr(0, startFragment).ends_with("<!--StartFragment-->"));
    EXPECT_EQ(block.substr(endFragment, 18), "<!--EndFragment-->");
    EXPECT_TRUE(block.ends_with("<!--EndFragment--></body></html>"));
    const std::string fragment = block.substr(startFragment, endFragment - startFragment);
    EXPECT_TRUE(fragment.starts_with("<pre style=")) << fragment;
    EXPECT_EQ(textOfHtml(fragment), source);
}

// The clipboard's fragment, in the shape that is pasted best.
std::string pasted(const TokenList& tokens, const Style& style = defaultStyle,
                   Language language = Language::Cpp) {
    const std::string block =
        takeText(render(OutputFormat::ClipboardHtml, tokens, style, {.language = language}));
    // The start marker is 20 characters long; the search finds where it begins, and the fragment
    // begins after it.
    const std::size_t start = block.find("<!--StartFragment-->") + 20;
    return block.substr(start, block.find("<!--EndFragment-->") - start);
}

// Unlike blockStart, this has no white-space:pre, so line ends and tabs cannot be left to the
// style and are written as markup. The code element inside names the language.
const std::string pastedStart = "<pre style=\"font-family:'Courier New',monospace;font-size:10pt;"
                                "color:#000000;margin:0;tab-size:4\"><code class=\"language-cpp\">";

// The nesting is fixed: font outermost, then b or i, then the span that repeats the same look as a
// style. Normal text gets a bare span without any style.
TEST(PastedHtml, EachRunIsASpanAColouredOneInFontAndBoldAndItalicAsTagsToo) {
    const Style style = styleWith(Element::Comment, {0, 1, 0, 0, clNavy});
    EXPECT_EQ(pasted(tokensOf({K("int"), N(" x"), Com("// c")}), style),
              pastedStart +
                  "<b><span style=\"font-weight:bold\">int</span></b><span> x</span>"
                  "<font color=\"#000080\"><i><span style=\"color:#000080;font-style:italic\">"
                  "// c</span></i></font></code></pre>");
    // Undoing the block's bold is a style, not a tag.
    const Style boldNormal = styleWith(Element::Normal, {1, 0, 0, 0, clBlack});
    EXPECT_EQ(pasted(tokensOf({K("int"), Num("1")}), boldNormal).find("<b>"), std::string::npos);
}

// An empty line's end: a raw line end for LibreOffice's import, hidden from the others.
const std::string emptyEnd = "<!--><template>\n</template><!----><br>";

// CR LF, a lone CR and a lone LF each give one break. In "a\r\n\r\n\tb\rc\n" the first pair ends
// the line with a, the second ends an empty line and so takes the longer form.
TEST(PastedHtml, EveryLineEndIsABreakAndTabsAreReferences) {
    EXPECT_EQ(pasted(tokensOf({N("a\r\n\r\n\tb\rc\n")})),
              pastedStart + "<span>a<br>" + emptyEnd + "&#9;b<br>c<br></span></code></pre>");
    Style expanded = defaultStyle;
    expanded.look.tabWidth = 4;
    // Expanded tabs leave no stops to state.
    std::string expandedStart = pastedStart;
    // With a tab width of 4 the tab at the line's start is written as four spaces, so the block's
    // style must not mention tab-size.
    expandedStart.erase(expandedStart.find(";tab-size:4"), std::string_view(";tab-size:4").size());
    EXPECT_EQ(pasted(tokensOf({N("\tb")}), expanded),
              expandedStart + "<span>    b</span></code></pre>");
}

// Only CR LF counts as a pair here, so "\n\r\na" has two empty lines: LF ends the first and CR LF
// the second. In "a\r\r\n\r\n" the first CR ends the line with a, and each pair after it ends an
// empty one. A lone space or tab is content, so such a line ends in a plain break.
TEST(PastedHtml, OnlyALineWithNothingOnItEndsAsAnEmptyLine) {
    const struct {
        const char* text;
        std::string body;
    } cases[] = {
        {"a\n\nb", "a<br>" + emptyEnd + "b"},
        {"\n\r\na", emptyEnd + emptyEnd + "a"},
        {"a\r\r\n\r\n", "a<br>" + emptyEnd + emptyEnd},
        {"a\n \n&\n\t\n\xC3\xA9\n", "a<br> <br>&amp;<br>&#9;<br>\xC3\xA9<br>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pasted(tokensOf({N(c.text)})),
                  pastedStart + "<span>" + c.body + "</span></code></pre>")
            << c.text;
    }
    // Markup alone leaves a line empty; a number does not.
    EXPECT_EQ(pasted(tokensOf({N("a\n"), K("\n"), N("b")})),
              pastedStart + "<span>a<br></span><b><span style=\"font-weight:bold\">" + emptyEnd +
                  "</span></b><span>b</span></code></pre>");
    Style numbered = defaultStyle;
    numbered.look.lineNumbers = true;
    // With line numbers on, the middle line holds its number, so no line counts as empty and the
    // template form does not appear.
    EXPECT_EQ(pasted(tokensOf({N("a\n\nb")}), numbered).find("<template>"), std::string::npos);
    // A page keeps its raw line ends.
    EXPECT_EQ(styled({N("a\n\nb")}), blockStart + "a\n\nb</pre>");
}

TEST(PastedHtml, TheCodeElementNamesTheLanguage) {
    TokenList tokens;
    lexText("begin end;", Language::Delphi, tokens);
    EXPECT_NE(
        pasted(tokens, defaultStyle, Language::Delphi).find("<code class=\"language-delphi\">"),
        std::string::npos);
    EXPECT_EQ(codeLanguageName(Language::Cpp), "cpp");
    EXPECT_EQ(codeLanguageName(Language::Delphi), "delphi");
}

TEST(PastedHtml, TheTextReadBackIsTheSourceWithLfLineEnds) {
    const std::string sources[] = {
        std::string(cppSample),
        "/* caf\xC3\xA9\r\n\r\n \xE4\xBD\xA0 */ x = \"<&>\";\r\n// \xF0\x9F\x98\x80\rlast",
        "\n\r\r\n#define A \\\r\n\t1\r\n",
    };
    for (const std::string& source : sources) {
        for (Language language : {Language::Cpp, Language::Delphi}) {
            TokenList tokens;
            lexText(source, language, tokens);
            // Numbered output is checked just for raw line ends and tabs, since its text also
            // holds the numbers and cannot equal the source.
            for (bool numbered : {false, true}) {
                Style style = defaultStyle;
                style.look.lineNumbers = numbered;
                const std::string fragment = pasted(tokens, style, language);
                // Raw line ends and tabs only where the editors never see them.
                const std::string seen =
                    std::regex_replace(fragment, std::regex("<template>\n</template>"), "");
                // The template of an empty line holds the one raw LF that is allowed, so it is cut
                // out before the search.
                EXPECT_EQ(seen.find_first_of("\r\n\t"), std::string::npos) << fragment;
                if (!numbered) {
                    EXPECT_EQ(textOfHtml(fragment), withLfLineEnds(source));
                }
            }
        }
    }
}

} // namespace
} // namespace tintwell
