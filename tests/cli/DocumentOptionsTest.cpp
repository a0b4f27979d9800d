// The converter's documents beyond the <pre> HTML and the RTF: text beyond ASCII, the web
// page and the clipboard's HTML, and the look options.
#include "ConverterFixture.h"
#include "core/Themes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Calls the converter with lists of arguments and checks the exit status, standard output and
// standard error it gives back. Input is either written to the work folder before the run that
// names it, or handed to run as its second argument. The expected text comes from two sources:
// literal pieces of markup, and whole documents that coreDocument builds from the same text, style
// and title. Whole comparisons show that the options reach the core unchanged, while the literal
// pieces pin down what the core itself must write. Refused options are checked by their message
// followed by the hint below.
constexpr std::string_view usageHint = "Try 'tintwell --help'.\n";

// The same line in three encodings: UTF-8, UTF-16 LE with its mark, and Windows-1252 (which
// has no Chinese or emoji, so its line stops after the euro sign).
constexpr std::string_view lineUtf8 = "// caf\xC3\xA9 \xE2\x82\xAC \xE4\xBD\xA0 \xF0\x9F\x98\x80";
// UTF-16 LE with its mark.
std::string utf16Le(std::u16string_view text) {
    // The mark FF FE goes first: it tells a reader that the low byte of each unit leads.
    std::string bytes = "\xFF\xFE";
    // Splits each unit low byte first, so U+20AC becomes AC 20. The emoji U+1F600 is two units,
    // D83D DE00, and becomes 3D D8 00 DE. ASCII letters give a zero byte each, which std::string
    // holds like any other.
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
// E9 followed by a space is not valid UTF-8, so these bytes cannot be read as that encoding.
constexpr std::string_view lineCp1252 = "// caf\xE9 \x80";

TEST_F(Converter, WritesCharactersBeyondAsciiOnceEachWhateverTheInputEncoding) {
    writeFile("utf8.cpp", lineUtf8);
    writeFile("utf16.cpp", utf16Le(u"// caf\u00E9 \u20AC \u4F60 \U0001F600"));
    writeFile("cp1252.cpp", lineCp1252);
    struct Row {
        std::string file;
        Args format;
        std::string body;
    };
    const Row rows[] = {
        {"utf8.cpp", {}, "// caf&#233; &#8364; &#20320; &#128512;"},
        {"utf16.cpp", {}, "// caf&#233; &#8364; &#20320; &#128512;"},
        {"cp1252.cpp", {}, "// caf&#233; &#8364;"},
        {"utf8.cpp", {"-f", "rtf"}, "// caf\\u233? \\u8364? \\u20320? \\u-10179?\\u-8704?"},
        {"utf16.cpp", {"-f", "rtf"}, "// caf\\u233? \\u8364? \\u20320? \\u-10179?\\u-8704?"},
        {"cp1252.cpp", {"-f", "rtf"}, "// caf\\u233? \\u8364?"},
        {"utf8.cpp", {"-f", "html5"}, std::string(lineUtf8)},
        {"cp1252.cpp", {"-f", "cf-html"}, "// caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Row& row : rows) {
        Args args = row.format;
        args.push_back(row.file);
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_NE(outcome.out.find(row.body), std::string::npos) << outcome.out;
    }

    // A character split over two tokens comes out once, whole.
    EXPECT_EQ(run({"-l", "cpp"}, "5\xC3\xA9;").out,
              "<pre><font color=ff0000>5</font>&#233;;</pre>");
    // The colour goes back to \cf0 before the escape, so the escape is not cut in two by the
    // colour change.
    EXPECT_NE(run({"-l", "cpp", "-f", "rtf"}, "5\xC3\xA9;").out.find("5\\cf0 \\u233?;"),
              std::string::npos);
}

TEST_F(Converter, WritesAWebPageTitledWithTheInputsName) {
    const std::string text = std::string(cppSample) + "// \xC3\xA9\n";
    // The space in the folder and the ampersand in the file name test two things: the title drops
    // the folder, and it escapes the name.
    fs::create_directory(work() / "src dir");
    writeFile("src dir/R&D (1).cpp", text);
#ifdef _WIN32
    // Windows hands programs their arguments in its 8-bit code page (Windows-1252 here).
    const std::string accented = "caf\xE9.cpp";
#else
    const std::string accented = "caf\xC3\xA9.cpp";
#endif
    writeFile(accented, text);
    struct Row {
        Args args;
        std::optional<std::string> input;
        // The plain title goes to coreDocument, which has to escape it itself; the escaped form is
        // what the page is searched for.
        std::string title;
        std::string escapedTitle;
    };
    // The accented name is expected as UTF-8 in the title on both platforms, though on Windows it
    // is passed as the single byte E9. The rows without a file, or with "-", name no language, yet
    // the C++ document is expected.
    const Row rows[] = {
        {{"-f", "html5", "src dir/R&D (1).cpp"}, std::nullopt, "R&D (1).cpp", "R&amp;D (1).cpp"},
        {{"--format=HTML5", accented}, std::nullopt, "caf\xC3\xA9.cpp", "caf\xC3\xA9.cpp"},
        {{"-f", "html5"}, text, "stdin", "stdin"},
        {{"-f", "html5", "-"}, text, "stdin", "stdin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const Outcome outcome = run(row.args, row.input);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with("<!DOCTYPE html>")) << outcome.out;
        EXPECT_NE(outcome.out.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(outcome.out.find("<title>" + row.escapedTitle + "</title>"), std::string::npos)
            << outcome.out;
        // This comparison would miss a mistake that coreDocument makes too, which is why the
        // literal checks come before it.
        EXPECT_EQ(outcome.out, coreDocument(OutputFormat::Html5, text, Language::Cpp, defaultStyle,
                                            {.title = row.title}));
    }
}

// The header's offsets, each a count of bytes from the start of the block.
std::size_t headerOffset(const std::string& block, const std::string& field) {
    // The colon keeps the search from stopping at the <!--StartFragment--> marker. Up to ten
    // characters after it are read as a decimal number, so "StartHTML:0000000105" would give 105.
    const std::size_t at = block.find(field + ":");
    // A missing field gives npos, which matches no real offset; used as a start for substr it
    // throws and fails the test.
    if (at == std::string::npos) return std::string::npos;
    return std::stoul(block.substr(at + field.size() + 1, 10));
}

TEST_F(Converter, WritesTheClipboardsHtmlBlockWithoutItsNul) {
    // Characters of two, three and four bytes make byte counts differ from character counts, so
    // offsets counted in characters would fail below.
    const std::string text = "// \xC3\xA9\xE4\xBD\xA0\nint x = 1; // \xF0\x9F\x98\x80\n";
    writeFile("code.cpp", text);
    const Outcome outcome = run({"-f", "cf-html", "code.cpp"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, coreDocument(OutputFormat::ClipboardHtml, text, Language::Cpp));
    const std::string& block = outcome.out;
    EXPECT_TRUE(block.starts_with("Version:0.9\r\n")) << block;
    EXPECT_EQ(block.find('\0'), std::string::npos);
    // The end offset is the block's full length, so nothing may follow what the header counts.
    EXPECT_EQ(headerOffset(block, "EndHTML"), block.size());
    EXPECT_EQ(block.substr(headerOffset(block, "StartHTML"), 6), "<html>");
    const std::size_t start = headerOffset(block, "StartFragment");
    // The fragment starts right after its opening marker and ends right before its closing one, so
    // neither marker is part of it.
    EXPECT_TRUE(block.substr(0, start).ends_with("<!--StartFragment-->"));
    EXPECT_EQ(block.substr(headerOffset(block, "EndFragment"), 18), "<!--EndFragment-->");
    EXPECT_TRUE(block.substr(start).starts_with("<pre style=")) << block.substr(start);
}

// The style the options should give, from the default one.
using Expected = Style;

Style themed(std::string_view theme) {
    Style style;
    // The name must be one that findTheme knows, since its result is dereferenced at once.
    applyTheme(style, *findTheme(theme));
    return style;
}

TEST_F(Converter, LookOptionsApplyTheThemeFirstThenTheOthersThenTheStyles) {
    const std::string text = "int main()\n{\n\treturn 0x1F; // \xC3\xA9\n}\n";
    writeFile("code.cpp", text);
    struct Row {
        Args options;
        Expected expected;
        // Normal text on a page it hardly reads on: said, not refused.
        bool lowContrast = false;
    };
    std::vector<Row> rows;
    rows.push_back({{"--theme", "classic"}, {}});
    rows.push_back({{"--theme=Dark"}, themed("dark")});
    rows.push_back({{"--theme", "light"}, themed("light")});
    {
        // Were the options applied as written, the theme would come last and could overwrite the
        // maroon background. The keyword style is expected in formats[1].
        Expected e = themed("dark");
        e.look.background = clMaroon;
        e.formats[1].underline = 1;
        // Written in the opposite order to the one they apply in.
        rows.push_back(
            {{"--style", "keyword=underline", "--background", "maroon", "--theme", "dark"}, e});
    }
    {
        Expected e = themed("light");
        // NONE, in any case, takes away the background and leaves the rest of the light theme.
        e.look.background.reset();
        rows.push_back({{"--theme", "light", "--background", "NONE"}, e});
    }
    {
        Expected e;
        // Sizes are kept in half points, so 12.5 becomes 25. Colours hold red in the lowest byte,
        // so #123456 becomes 0x563412.
        e.look = {"Consolas", 25, 0x563412, true, 4};
        rows.push_back({{"--font", "Consolas", "--size", "12.5", "--background=#123456",
                         "--line-numbers", "--tab-width", "4"},
                        e,
                        true});
    }
    {
        Expected e;
        e.look.fontName = "DejaVu Sans Mono";
        // Six points is the smallest size accepted and 16 the widest tab, so this row also tests
        // those limits.
        e.look.halfPoints = 12;
        e.look.tabWidth = 16;
        // The last of each option wins.
        rows.push_back({{"--font=Lucida", "--font=DejaVu Sans Mono", "--size=6", "--tab-width=16",
                         "--line-numbers", "--no-line-numbers"},
                        e});
    }
    {
        Expected e;
        e.look.fontName = "M\xC3\xB3naco";
        // 72.0 is the largest size, 144 half points, and shows that a zero decimal is accepted.
        e.look.halfPoints = 144;
        e.look.background = clWindowText;
        rows.push_back(
            {{"--font", "M\xC3\xB3naco", "--size", "72.0", "--background", "windowtext"}, e, true});
    }
    for (const Row& row : rows) {
        // Each row runs in four formats, so an option that one writer ignores shows as a
        // difference there.
        for (const auto& [name, format] : {std::pair{"html", OutputFormat::Html},
                                           {"rtf", OutputFormat::Rtf},
                                           {"html5", OutputFormat::Html5},
                                           {"cf-html", OutputFormat::ClipboardHtml}}) {
            Args args = row.options;
            args.insert(args.end(), {"-f", name, "code.cpp"});
            SCOPED_TRACE(::testing::PrintToString(args));
            const Outcome outcome = run(args);
            EXPECT_EQ(outcome.status, 0);
            // The warning must appear exactly when the row expects it; the next check makes sure
            // that other rows write nothing to standard error.
            EXPECT_EQ(outcome.err.find("warning: normal text has a contrast of only") !=
                          std::string::npos,
                      row.lowContrast)
                << outcome.err;
            EXPECT_EQ(outcome.err.empty(), !row.lowContrast) << outcome.err;
            EXPECT_EQ(outcome.out, coreDocument(format, text, Language::Cpp, row.expected,
                                                {.title = "code.cpp"}));
        }
    }
}

TEST_F(Converter, LookOptionsShowInTheDocuments) {
    // Standard input has no file name to tell the language by, so -l names it.
    const Args look = {"--font",      "Consolas", "--size", "12.5", "--line-numbers",
                       "--tab-width", "4",        "-l",     "cpp"};
    Args rtf = look;
    rtf.insert(rtf.end(), {"-f", "rtf"});
    const std::string document = run(rtf, "int x;\n\tx = 1;\n").out;
    EXPECT_NE(document.find("Consolas;"), std::string::npos) << document;
    EXPECT_NE(document.find("\\fs25"), std::string::npos) << document;
    // With a tab width of 4 the tab must have become spaces, so none may be left in the document.
    EXPECT_EQ(document.find('\t'), std::string::npos) << document;

    Args html5 = look;
    html5.insert(html5.end(), {"-f", "html5"});
    const std::string page = run(html5, "int x;\n\tx = 1;\n").out;
    EXPECT_NE(page.find("font-family:'Consolas',monospace;font-size:12.5pt"), std::string::npos)
        << page;
    // The tab's four spaces are counted from the start of the code, after the line number.
    EXPECT_NE(page.find("2 </span>    x = "), std::string::npos) << page;

    Args html = look;
    // No -f is given here, so this is the <pre> HTML.
    html.push_back("--background=white");
    const std::string pre = run(html, "a\n\tb").out;
    EXPECT_NE(pre.find("1 </font>a\n"), std::string::npos) << pre;
    // The input has no final newline, so </pre> must follow the last character directly.
    EXPECT_NE(pre.find("2 </font>    b</pre>"), std::string::npos) << pre;
}

TEST_F(Converter, RejectsBadLookValuesWithStatusTwo) {
    struct Row {
        Args args;
        std::vector<std::string> fragments;
    };
    // Semicolons, braces and backslashes have a meaning in RTF, and quotes in HTML attributes and
    // CSS, so font names with them are refused. Sizes need digits on both sides of the point and
    // no exponent; 5.5 and 72.5 lie one step outside the range.
    const Row rows[] = {
        {{"--theme", "blue"}, {"'blue'", "'--theme'", "classic, light, dark, dark-plus, "}},
        {{"--theme"}, {"'--theme'", "classic, light, dark, dark-plus, "}},
        {{"--font="}, {"''", "'--font'", "font name"}},
        {{"--font", "a;b"}, {"'a;b'", "'--font'"}},
        {{"--font", "a{b"}, {"'a{b'"}},
        {{"--font", "a}b"}, {"'a}b'"}},
        {{"--font", "a\\b"}, {"'a\\b'"}},
        {{"--font", "a\"b"}, {"'a\"b'"}},
        {{"--font", "O'Neil"}, {"'O'Neil'"}},
        {{"--font", "a\tb"}, {"'--font'"}},
        {{"--size", "5.5"}, {"'5.5'", "'--size'", "6 to 72 points"}},
        {{"--size", "72.5"}, {"'72.5'"}},
        {{"--size", "10.25"}, {"'10.25'", "steps of 0.5"}},
        {{"--size", "10."}, {"'10.'"}},
        {{"--size", ".5"}, {"'.5'"}},
        {{"--size", "1e1"}, {"'1e1'"}},
        {{"--size", "-10"}, {"'-10'"}},
        {{"--size", "100000000000"}, {"'100000000000'"}},
        {{"--size="}, {"''", "'--size'"}},
        {{"--background", "transparent"}, {"'transparent'", "'--background'", "none", "#rrggbb"}},
        {{"--background", "#12345"}, {"'#12345'"}},
        {{"--tab-width", "17"}, {"'17'", "'--tab-width'", "0 (keep tabs) to 16"}},
        {{"--tab-width", "-1"}, {"'-1'"}},
        {{"--tab-width", "4x"}, {"'4x'"}},
        {{"--line-numbers=yes"}, {"'--line-numbers' takes no value"}},
        {{"--no-line-numbers=1"}, {"'--no-line-numbers' takes no value"}},
        {{"-f", "html6"}, {"'html6'", "html, rtf, html5, cf-html, tokens or png"}},
    };
    for (const Row& row : rows) {
        // The row's arguments go last, so that a lone --theme ends the command line and has no
        // next argument to take as its value.
        Args args = {"-o", "out.html"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args, "int x;");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        // Without a newline this takes the whole text, and the exact comparison below then fails.
        const std::string line = outcome.err.substr(0, outcome.err.find('\n'));
        EXPECT_TRUE(line.starts_with("tintwell: invalid value") ||
                    line.starts_with("tintwell: option"))
            << line;
        for (const std::string& fragment : row.fragments)
            EXPECT_NE(line.find(fragment), std::string::npos) << line << "\nlacks: " << fragment;
        EXPECT_EQ(outcome.err, line + "\n" + std::string(usageHint));
        // Although -o names a file, none may exist: the options are refused before the output is
        // created.
        EXPECT_TRUE(listing().empty());
    }
}

TEST_F(Converter, DedentRemovesTheSharedIndentBeforeConversionAndOnlyWhenAsked) {
    // The empty second line has no indent at all and must not bring the shared indent down to
    // zero.
    writeFile("indented.cpp", "    int f() {\n\n        return 1;\n    }\n");
    writeFile("flush.cpp", "int f() {\n\n    return 1;\n}\n");
    writeFile("tabbed.cpp", "\tint f() {\n\n\t    return 1;\n\t}\n");
    // The three inputs have different names and their documents are compared byte for byte. A
    // format that carries the name, as html5 does in its title, would differ for that reason
    // alone.
    for (const char* format : {"html", "rtf", "png"}) {
        SCOPED_TRACE(format);
        const Outcome flush = run({"-f", format, "-o", "flush.out", "flush.cpp"});
        const Outcome dedented =
            run({"-f", format, "--dedent", "-o", "dedented.out", "indented.cpp"});
        const Outcome kept = run({"-f", format, "-o", "kept.out", "indented.cpp"});
        // Stops here on failure, because the output names are reused and a file from the previous
        // format could be compared instead.
        ASSERT_EQ(dedented.status, 0) << dedented.err;
        // Compared whole (a picture's bytes are not worth printing).
        EXPECT_TRUE(readFile(work() / "dedented.out") == readFile(work() / "flush.out"));
        EXPECT_FALSE(readFile(work() / "kept.out") == readFile(work() / "flush.out"));
        // A kept tab counts four columns, as the picture draws it.
        ASSERT_EQ(run({"-f", format, "--dedent", "-o", "tabbed.out", "tabbed.cpp"}).status, 0);
        EXPECT_TRUE(readFile(work() / "tabbed.out") == readFile(work() / "flush.out"));
    }
}

TEST_F(Converter, FirstLineAndHighlightMarkTheDocumentsLines) {
    writeFile("code.cpp", "int a;\nint b;\nint c;\n");
    const Outcome numbered =
        run({"-f", "html5", "--line-numbers", "--first-line", "9", "code.cpp"});
    ASSERT_EQ(numbered.status, 0) << numbered.err;
    // Numbers are padded to the width of the widest one: counting from 9, the third line is 11, so
    // 9 gets a leading space.
    EXPECT_NE(numbered.out.find("> 9 </span>"), std::string::npos) << numbered.out;
    EXPECT_NE(numbered.out.find(">11 </span>"), std::string::npos) << numbered.out;
    const Outcome marked = run({"-f", "html5", "--theme", "light", "--highlight", "2", "code.cpp"});
    ASSERT_EQ(marked.status, 0) << marked.err;
    // The light theme's selection, #c8e3ff.
    EXPECT_NE(marked.out.find("<span style=\"background-color:#c8e3ff;display:block\">"
                              "<span style=\"color:#0000c0;font-weight:bold\">int</span> b;\n"
                              "</span>"),
              std::string::npos)
        << marked.out;
    // A reversed range, an empty item, a word, a negative number and one too large are each
    // refused. Each entry holds an option and its value, in that order.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--highlight", "3-2"},
                                                {"--highlight", "1,,2"},
                                                {"--highlight", "x"},
                                                {"--first-line", "-1"},
                                                {"--first-line", "1000000000"}}) {
        const Outcome outcome = run({bad[0], bad[1], "code.cpp"});
        EXPECT_EQ(outcome.status, 2) << bad[1];
        EXPECT_NE(outcome.err.find("invalid value '" + bad[1] + "'"), std::string::npos)
            << outcome.err;
    }
}

} // namespace
} // namespace tintwell::test
