// The look beyond the element formats (font, size, background, line numbers, tabs, themes)
// as the documents show it.
#include "WriterTestSupport.h"
#include "core/Style.h"
#include "core/Themes.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// Renders short sources with a changed Look and compares the whole document, or fragments found by
// contains, with the markup expected. The theme tests apply a theme to a Style, resolve its
// colours and measure them with contrastRatio and relativeLuminance, which the contrast tests at
// the end check against known values.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One setting on one format: set changes a default Look through a plain function pointer, and the
// name appears in the failure message.
struct LookCase {
    const char* name;
    void (*set)(Look&);
    OutputFormat format;
    std::vector<std::string> parts; // each must be in the document
};

// Sizes count half points, so 24 is \fs24 in RTF and 12pt in CSS.
void consolas12(Look& l) {
    l.fontName = "Consolas";
    l.halfPoints = 24;
}
// An odd count needs a fraction in CSS: 21 becomes 10.5pt, while RTF takes it unchanged.
void halfPointSize(Look& l) {
    l.halfPoints = 21;
}
void yellowBackground(Look& l) {
    l.background = clYellow;
}
void lineNumbers(Look& l) {
    l.lineNumbers = true;
}

TEST(Look, EachSettingShowsInEveryDocumentFormat) {
    // The RTF background and the line number grey each follow the last element colour in the
    // colour table. Used alone, either one is therefore entry 7, which \chcbpat7, \highlight7 and
    // \cf7 refer to; with both on, these numbers could not both hold.
    const LookCase cases[] = {
        {"font and size",
         consolas12,
         OutputFormat::Rtf,
         {"\\fcharset1 Consolas;}}", "\\f0\\fs24\\sa0\\sb0 \\b int"}},
        {"font and size",
         consolas12,
         OutputFormat::StyledHtml,
         {"font-family:'Consolas',monospace;font-size:12pt;"}},
        {"half point", halfPointSize, OutputFormat::Rtf, {"\\fs21\\sa0\\sb0 "}},
        {"half point", halfPointSize, OutputFormat::StyledHtml, {"font-size:10.5pt;"}},
        {"background",
         yellowBackground,
         OutputFormat::Rtf,
         {"\\red0\\green128\\blue0;\\red255\\green255\\blue0;}",
          "\\fs20\\sa0\\sb0\\chshdng0\\chcbpat7\\highlight7 \\b int"}},
        {"background",
         yellowBackground,
         OutputFormat::StyledHtml,
         {"color:#000000;background-color:#ffff00;padding:4pt;margin:0"}},
        {"line numbers",
         lineNumbers,
         OutputFormat::Rtf,
         {"\\blue0;\\red118\\green118\\blue118;}", "\\fs20\\sa0\\sb0 \\cf7 1 \\cf0 \\b int"}},
    };
    for (const LookCase& c : cases) {
        // A fresh Style for each case keeps one setting from showing in the next document.
        Style style;
        c.set(style.look);
        const std::string doc = documentOf(c.format, "int x;", Language::Cpp, style);
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(doc, part)) << c.name << ": " << part << "\n" << doc;
    }
}

TEST(Look, LineNumbersAreRightAlignedGreyAndPartOfNoElement) {
    Style numbered;
    numbered.look.lineNumbers = true;
    std::string source = "/* a\nb */\n";
    // Two comment lines and eight of x make ten, the smallest count that needs two digits, so 1 to
    // 9 get a leading space.
    for (int i = 0; i < 8; ++i)
        source += "x\n";
    const std::string grey = "<font color=767676>";
    // The comment's markup closes before number 2 and opens again after it, so the number takes
    // neither its italics nor its colour.
    EXPECT_EQ(documentOf(OutputFormat::Html, source, Language::Cpp, numbered),
              "<pre>" + grey + " 1 </font><i><font color=000080>/* a\n</font></i>" + grey +
                  " 2 </font><i><font color=000080>b */</font></i>\n" + grey + " 3 </font>x\n" +
                  grey + " 4 </font>x\n" + grey + " 5 </font>x\n" + grey + " 6 </font>x\n" + grey +
                  " 7 </font>x\n" + grey + " 8 </font>x\n" + grey + " 9 </font>x\n" + grey +
                  "10 </font>x\n</pre>");
    // With user-select:none a browser leaves the numbers out of a selection, so copied text is the
    // source alone.
    const std::string span = "<span style=\"color:#767676;user-select:none\">";
    // The empty document is the header and the six characters of </pre>, so cutting at its size
    // less 6 leaves the body. The empty second line still gets its number.
    EXPECT_EQ(
        documentOf(OutputFormat::StyledHtml, "a\r\n\r\nb", Language::Cpp, numbered)
            .substr(documentOf(OutputFormat::StyledHtml, "", Language::Cpp, numbered).size() - 6),
        span + "1 </span>a\n" + span + "2 </span>\n" + span + "3 </span>b</pre>");
    // A CR LF split between tokens is one line end; the empty line after the last has none.
    EXPECT_EQ(documentOf(OutputFormat::Html, {N("a\r"), N("\nb\r\n")}, numbered),
              "<pre>" + grey + "1 </font>a\r\n" + grey + "2 </font>b\r\n</pre>");
    // The line feed lies in the keyword token, so bold opens, closes for number 2 and opens again.
    // RTF readers skip a bare line feed, so it adds no second line.
    const std::string rtf = documentOf(OutputFormat::Rtf, {N("a\r"), K("\nb")}, numbered);
    EXPECT_TRUE(
        contains(rtf, "\\cf7 1 \\cf0 a\\par \r\n\\b \n\\b0 \\cf7 2 \\cf0 \\b b\\b0 \\par }"))
        << rtf;
}

TEST(Look, TabsExpandToTheNextStopCountingCharactersFromTheLineStart) {
    Style style;
    style.look.tabWidth = 4;
    // With stops every 4 cells, "ab" ends at column 2 and its tab adds two spaces; "c" ends at
    // column 5 and its tab adds three. "abcd" already ends on a stop, so its tab adds a full four.
    const std::pair<std::string, std::string> table[] = {
        {"\tx", "    x"},
        {"ab\tc\td", "ab  c   d"},
        {"abcd\tx", "abcd    x"},
        {"\xC3\xA9\tx", "&#233;   x"}, // one character, two bytes
        {"a\n\tb\r\n\tc", "a\n    b\r\n    c"},
    };
    for (const auto& [in, out] : table)
        EXPECT_EQ(documentOf(OutputFormat::Html, {N(in)}, style), "<pre>" + out + "</pre>") << in;
    // The column carries over from token to token.
    EXPECT_EQ(documentOf(OutputFormat::Html, {K("ab"), N("\t")}, style), "<pre><b>ab</b>  </pre>");
    // At width 1 each column is a stop, so a tab becomes one space.
    style.look.tabWidth = 1;
    EXPECT_EQ(documentOf(OutputFormat::Html, {N("a\t\tb")}, style), "<pre>a  b</pre>");
    // Width 0 turns expansion off and the tab stays in the document.
    style.look.tabWidth = 0;
    EXPECT_EQ(documentOf(OutputFormat::Html, {N("a\tb")}, style), "<pre>a\tb</pre>");
}

TEST(Look, AFontNameCannotBreakTheDocument) {
    Style style;
    style.look.fontName = "X;}}{\\rtf1 \"'<b>";
    // In the RTF font table the semicolon, braces and backslash have a meaning of their own, so
    // they are dropped from the name: what is left of "X;}}{\rtf1" is "Xrtf1".
    const std::string rtf = documentOf(OutputFormat::Rtf, "int x;", Language::Cpp, style);
    EXPECT_TRUE(contains(rtf, "\\fcharset1 Xrtf1 \"'<b>;}}\r\n{\\colortbl;")) << rtf;
    // Here the name passes through two layers. The CSS string gets a backslash before the
    // backslash and the single quote, then the HTML attribute gets references for the double quote
    // and the angle brackets. Semicolon and braces can stay, being inside a CSS string.
    const std::string html = documentOf(OutputFormat::StyledHtml, "int x;", Language::Cpp, style);
    EXPECT_TRUE(contains(html, "font-family:'X;}}{\\\\rtf1 &quot;\\'&lt;b&gt;',monospace;"))
        << html;
}

TEST(Theme, EveryColourReadsOnItsBackgroundAndEveryElementStandsApartFromNormal) {
    // Every theme after the first, which is the page of the reader's own.
    for (ThemeIndex theme = defaultTheme + 1; theme < themeCount; ++theme) {
        SCOPED_TRACE(themeTable[theme].name);
        Style style;
        applyTheme(style, theme);
        // Must stop the test on failure, as the next line dereferences the background.
        ASSERT_TRUE(style.look.background.has_value());
        const std::uint32_t page = ResolveColor(*style.look.background);
        const ElementFormat& normal = style[Element::Normal];
        for (int e = 0; e < elementCount; ++e) {
            const ElementFormat& f = style.formats[static_cast<std::size_t>(e)];
            // Our own themes keep 4.5:1; an editor's theme keeps its author's colours, whose
            // comments are often faint, but its normal text reads, well clear of the programs'
            // 3:1 warning (Solarized Light's, the faintest, has 4.1:1).
            const bool own = themeTable[theme].source == "Tintwell";
            const bool normalText = e == toInt(Element::Normal);
            const double least = own ? 4.5 : normalText ? 4.0 : 2.0;
            EXPECT_GE(contrastRatio(ResolveColor(f.color), page), least) << e;
            // Normal cannot differ from itself, so it skips the comparison below.
            if (normalText) continue;
            // One difference is enough: a keyword in Normal's colour passes if it is bold.
            EXPECT_TRUE(f.color != normal.color || f.bold != normal.bold ||
                        f.italic != normal.italic || f.underline != normal.underline)
                << e;
        }
    }
    Style style;
    applyTheme(style, *findTheme("light"));
    EXPECT_EQ(ResolveColor(*style.look.background), 0xFFFFFFu);
    // Applied over the light theme, so the dark page has to replace the one already set.
    applyTheme(style, *findTheme("dark"));
    EXPECT_LT(relativeLuminance(ResolveColor(*style.look.background)), 0.1);
}

TEST(Theme, ClassicGivesBackTodaysDocumentsAndKeepsTheOtherSettings) {
    const std::string classic = documentOf(OutputFormat::Rtf, cppSample, Language::Cpp);
    Style style;
    // Set before any theme is applied, so it must survive both the dark theme and the return to
    // classic.
    style.look.lineNumbers = true;
    applyTheme(style, *findTheme("dark"));
    EXPECT_NE(documentOf(OutputFormat::Rtf, cppSample, Language::Cpp, style), classic);
    applyTheme(style, defaultTheme);
    EXPECT_EQ(themeTable[defaultTheme].name, "classic");
    EXPECT_TRUE(style.look.lineNumbers);
    // With the one setting made by hand undone, the whole style must equal the default; anything
    // left over from the dark theme would fail here.
    style.look.lineNumbers = false;
    EXPECT_EQ(style, defaultStyle);
    EXPECT_EQ(documentOf(OutputFormat::Rtf, cppSample, Language::Cpp, style), classic);
}

TEST(Contrast, FollowsTheRelativeLuminanceOfWcag2) {
    // White on black is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is. The darker
    // colour comes first here, so the order of the arguments must not matter.
    EXPECT_DOUBLE_EQ(contrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0x123456, 0x123456), 1.0);
    EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
    // Read in the wrong byte order this would be blue, whose weight is 0.0722.
    EXPECT_NEAR(relativeLuminance(0x0000FF), 0.2126, 1e-4); // pure red, 0x00BBGGRR
}

TEST(Contrast, LineNumberGreyReadsOnAnyBackground) {
    // The middle greys are the hard cases: on 0x808080 white reaches only about 3.9:1 and black
    // about 5.3:1, so the grey has to go darker there, while on black it has to go lighter.
    for (std::uint32_t background :
         {0xFFFFFFu, 0x000000u, 0x1E1E1Eu, 0x7F7F7Fu, 0x808080u, 0x00FFFFu, 0x800000u, 0x76B0E0u}) {
        const std::uint32_t grey = readableGrey(background);
        EXPECT_GE(contrastRatio(grey, background), 4.5) << std::hex << background;
        EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
        // The shift is not masked, so a set bit above the three colour bytes fails too.
        EXPECT_EQ(grey & 0xFF, grey >> 16);
    }
}

} // namespace
} // namespace tintwell
