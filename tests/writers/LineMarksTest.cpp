// The first line's number and the highlighted lines as each document shows them, and the tab
// stops a document with kept tabs says it has.
#include "WriterTestSupport.h"
#include "core/Themes.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

std::string documentWith(OutputFormat format, std::string_view text, const LineMarks& marks,
                         const Style& style = defaultStyle) {
    TokenList tokens;
    lexText(text, Language::Cpp, tokens);
    return takeText(render(format, tokens, style, {.lines = marks}));
}

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

constexpr std::string_view fourLines = "int a;\n/* b\n c */\nint d;\n";

TEST(LineMarks, TheFirstLineNumberStartsTheNumbersAndWidensThemWhereItNeeds) {
    Style numbered;
    numbered.look.lineNumbers = true;
    LineMarks marks;
    marks.firstLine = 98;
    for (const OutputFormat format : {OutputFormat::Html, OutputFormat::Html5,
                                      OutputFormat::ClipboardHtml, OutputFormat::Rtf}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string document = documentWith(format, fourLines, marks, numbered);
        for (const char* label : {" 98 ", " 99 ", "100 ", "101 "})
            EXPECT_EQ(count(document, label), 1u) << label << '\n' << document;
        EXPECT_EQ(document.find(" 1 "), std::string::npos);
        // Without line numbers the first number changes nothing.
        EXPECT_EQ(documentWith(format, fourLines, marks),
                  documentWith(format, fourLines, noLineMarks));
    }
}

// Where the markup opened at `at` closes: the `close` that balances it and every `open` after
// it; npos where none does.
std::size_t closingOf(const std::string& document, std::size_t at, const std::string& open,
                      const std::string& close) {
    int depth = 0;
    for (std::size_t i = at; i < document.size(); ++i) {
        if (document.compare(i, open.size(), open) == 0) {
            ++depth;
        } else if (document.compare(i, close.size(), close) == 0 && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// Line 2 and 3 of the text: the comment over both keeps its markup on each.
TEST(LineMarks, HighlightedLinesStandOnTheBandInEveryFormatAndTheOthersDoNot) {
    LineMarks marks;
    marks.highlighted = {{2, 3}};
    marks.highlightColor = 0x00FFCC; // #ccff00
    struct Case {
        OutputFormat format;
        std::string on;
        std::string off;
    };
    const Case cases[] = {
        {OutputFormat::Html, "<span style=\"background-color:#ccff00\">", "</span>"},
        {OutputFormat::Html5, "<span style=\"background-color:#ccff00;display:block\">", "</span>"},
        {OutputFormat::ClipboardHtml, "<span style=\"background-color:#ccff00;display:block\">",
         "</span>"},
        {OutputFormat::Rtf, "\\chshdng0\\chcbpat7\\highlight7 ", "\\chcbpat0\\highlight0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const std::string document = documentWith(c.format, fourLines, marks);
        EXPECT_EQ(count(document, c.on), 2u) << document;
        // Line 1 before the first band, line 4 after the last.
        const std::size_t first = document.find(c.on);
        ASSERT_NE(first, std::string::npos);
        EXPECT_LT(document.find("a;"), first);
        const std::size_t second = document.find(c.on, first + 1);
        EXPECT_LT(first, document.find(" b"));
        EXPECT_LT(document.find(" b"), second);
        EXPECT_LT(second, document.find("c */"));
        // The second band closes before line 4, whatever opens and closes within it.
        const std::string opener = c.format == OutputFormat::Rtf ? c.on : "<span";
        EXPECT_LT(closingOf(document, second, opener, c.off), document.find("d;")) << document;
        if (c.format == OutputFormat::Rtf) {
            EXPECT_NE(document.find("\\red204\\green255\\blue0;}"), std::string::npos);
        }
    }
    // By the numbers the lines show: from 10, line 11 is the text's second.
    LineMarks shifted = marks;
    shifted.firstLine = 10;
    shifted.highlighted = {{11, 12}};
    EXPECT_EQ(documentWith(OutputFormat::Html5, fourLines, shifted),
              documentWith(OutputFormat::Html5, fourLines, marks));
}

TEST(LineMarks, EachThemeHasASelectionApartFromItsPageThatKeepsItsColoursReadable) {
    for (const Theme& theme : themeTable) {
        SCOPED_TRACE(std::string(theme.name));
        Style style;
        applyTheme(style, theme);
        const std::uint32_t selection = selectionColor(style);
        if (theme.selection) {
            EXPECT_EQ(selection, *theme.selection);
        }
        const std::uint32_t page = pageColor(style.look);
        EXPECT_GT(contrastRatio(selection, page), 1.1);
        // 3:1, or nearly what the colour has on the page where it has less there.
        for (const ElementFormat& format : style.formats) {
            if (format.color == clWindowText) continue;
            const std::uint32_t color = ResolveColor(format.color);
            EXPECT_GE(contrastRatio(color, selection),
                      std::min(3.0, 0.85 * contrastRatio(color, page)));
        }
    }
    // A style of no theme: a band made from its page, apart from it.
    Style own;
    own.look.background = TColor{0x203040};
    EXPECT_GT(contrastRatio(selectionColor(own), 0x203040), 1.1);
}

TEST(TabStops, KeptTabsStopEveryFourCellsInTheStyledHtmlAndTheRtf) {
    Style kept;
    Style expanded;
    expanded.look.tabWidth = 4;
    Style large;
    large.look.halfPoints = 24;
    EXPECT_NE(documentOf(OutputFormat::Html5, "\tx", Language::Cpp, kept).find(";tab-size:4\""),
              std::string::npos);
    EXPECT_NE(
        documentOf(OutputFormat::ClipboardHtml, "\tx", Language::Cpp, kept).find(";tab-size:4\""),
        std::string::npos);
    EXPECT_EQ(documentOf(OutputFormat::Html5, "\tx", Language::Cpp, expanded).find("tab-size"),
              std::string::npos);
    // Four cells of 0.6 em: 10 pt is 480 twips, 12 pt 576.
    EXPECT_NE(documentOf(OutputFormat::Rtf, "\tx", Language::Cpp, kept).find("\\deftab480{"),
              std::string::npos);
    EXPECT_NE(documentOf(OutputFormat::Rtf, "\tx", Language::Cpp, large).find("\\deftab576{"),
              std::string::npos);
    EXPECT_NE(documentOf(OutputFormat::Rtf, "\tx", Language::Cpp, expanded).find("\\deftab720{"),
              std::string::npos);
}

} // namespace
} // namespace tintwell
