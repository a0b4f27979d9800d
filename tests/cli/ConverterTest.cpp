// End-to-end tests of the command-line converter: each runs the built program as its own
// process, in a folder of its own, and compares what it writes with what the core renders.
#include "ConverterFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Line ends of all kinds, a tab, a high byte and every character the writers escape.
constexpr std::string_view sample = "#include <map>\r\n"
                                    "// caf\xE9 & {braces} \\ tail\r\n"
                                    "int main()\t{ return x < 0x1F ? \"a\\tb\" : 'c'; }\n"
                                    "/* multi\nline */ 42";

constexpr std::string_view usageHint = "Try 'tintwell --help'.\n";

std::string lineOf(const std::string& err) {
    return err.substr(0, err.find('\n'));
}

TEST_F(Converter, WritesEachFormatFromAFileAndFromStandardInput) {
    writeFile("code.cpp", sample);
    writeFile("empty.cpp", "");
    struct Source {
        Args args;
        std::optional<std::string> input;
        std::string_view text;
    };
    const Source sources[] = {
        {{"code.cpp"}, std::nullopt, sample},
        {{}, std::string(sample), sample},
        {{"-"}, std::string(sample), sample},
        {{"empty.cpp"}, std::nullopt, ""},
        {{}, std::string(), ""},
    };
    const Args formats[] = {{}, {"-f", "html"}, {"--format=rtf"}, {"-ftokens"}};
    for (const Args& format : formats) {
        for (const Source& source : sources) {
            Args args = format;
            args.insert(args.end(), source.args.begin(), source.args.end());
            SCOPED_TRACE(::testing::PrintToString(args));
            const Outcome outcome = run(args, source.input);
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.err, "");
            if (format == Args{"-ftokens"})
                EXPECT_EQ(decodeTokens(outcome.out), lex(source.text, Language::Cpp));
            else
                EXPECT_EQ(outcome.out,
                          coreDocument(format == Args{"--format=rtf"} ? OutputFormat::Rtf
                                                                      : OutputFormat::Html,
                                       source.text, Language::Cpp));
        }
    }
}

TEST_F(Converter, TokensFormatWritesOneEscapedLinePerToken) {
    const Outcome outcome =
        run({"-f", "tokens"}, std::string("s = \"a\\\\b\\tc\";\t// \xE9\x01\x7F\r\nx\\"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, R"(N s
N  = 
C "a\\\\b\\tc"
N ;\t
/ // \xe9\x01\x7f
N \r\n
N x
N \\
)");

    // Every byte but NUL, in both languages, comes back from the escapes unchanged.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    for (const char* language : {"cpp", "delphi"}) {
        const Outcome all = run({"-f", "tokens", "-l", language}, everyByte);
        EXPECT_EQ(all.status, 0);
        EXPECT_EQ(
            decodeTokens(all.out),
            lex(everyByte, language == std::string("cpp") ? Language::Cpp : Language::Delphi));
    }
}

TEST_F(Converter, ChoosesTheLanguageFromTheFileExtension) {
    // A brace comment and a parenthesis-star comment only in Delphi, a line comment in both.
    const std::string text = "{ x } (* y *) int // z\n";
    ASSERT_NE(coreDocument(OutputFormat::Html, text, Language::Cpp),
              coreDocument(OutputFormat::Html, text, Language::Delphi));
    struct Row {
        std::string file;
        Args options;
        Language expected;
    };
    const Row rows[] = {
        {"unit.pas", {}, Language::Delphi},
        {"unit.pp", {}, Language::Delphi},
        {"Main.DPR", {}, Language::Delphi},
        {"pack.dpk", {}, Language::Delphi},
        {"prog.lpr", {}, Language::Delphi},
        {"defs.Inc", {}, Language::Delphi},
        {"main.cpp", {}, Language::Cpp},
        {"main.h", {}, Language::Cpp},
        {"Makefile", {}, Language::Cpp},
        {"unit.pas.txt", {}, Language::Cpp},
        {"pas", {}, Language::Cpp},
        {"main.cpp", {"-l", "delphi"}, Language::Delphi},
        {"unit.pas", {"--lang=cpp"}, Language::Cpp},
        {"unit.pas", {"-lCPP"}, Language::Cpp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " " + ::testing::PrintToString(row.options));
        writeFile(row.file, text);
        Args args = row.options;
        args.push_back(row.file);
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, coreDocument(OutputFormat::Html, text, row.expected));
    }
    EXPECT_EQ(run({}, text).out, coreDocument(OutputFormat::Html, text, Language::Cpp));
    EXPECT_EQ(run({"--lang", "delphi", "-"}, text).out,
              coreDocument(OutputFormat::Html, text, Language::Delphi));
}

TEST_F(Converter, StyleOptionsApplyOnTopOfTheDefaultFormats) {
    writeFile("code.cpp", sample);
    struct Row {
        Args styles;
        void (*change)(FormatTable&);
    };
    const Row rows[] = {
        {{"--style", "keyword=plain"}, [](FormatTable& f) { f[1].bold = 0; }},
        {{"--style=Comment=bold,underline"},
         [](FormatTable& f) { f[4].bold = f[4].underline = 1; }},
        {{"--style", "text=#00ff80"}, [](FormatTable& f) { f[3].color = 0x80FF00; }},
        {{"--style", "comment=#FFFFFF"}, [](FormatTable& f) { f[4].color = clWhite; }},
        {{"--style", "NORMAL=Red"}, [](FormatTable& f) { f[0].color = clRed; }},
        {{"--style", "pragma=windowtext,italic"},
         [](FormatTable& f) {
             f[5].color = clWindowText;
             f[5].italic = 1;
         }},
        {{"--style", "numbers=bold,underline,plain,italic"},
         [](FormatTable& f) { f[2].italic = 1; }},
        {{"--style", "keyword=italic", "--style", "keyword=plain,navy", "--style", "text=black"},
         [](FormatTable& f) {
             f[1].bold = 0;
             f[1].color = clNavy;
             f[3].color = clBlack;
         }},
    };
    for (const Row& row : rows) {
        FormatTable expected = defaultFormats;
        row.change(expected);
        for (OutputFormat format : {OutputFormat::Html, OutputFormat::Rtf}) {
            Args args = row.styles;
            args.insert(args.end(),
                        {"-f", format == OutputFormat::Rtf ? "rtf" : "html", "code.cpp"});
            SCOPED_TRACE(::testing::PrintToString(args));
            const Outcome outcome = run(args);
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.out, coreDocument(format, sample, Language::Cpp, expected));
        }
    }
}

TEST_F(Converter, StyleOptionsShowInTheDocuments) {
    const Args styles = {"--style", "keyword=plain,underline,#123456", "--style",
                         "Numbers=BOLD,windowtext"};
    EXPECT_EQ(run(styles, "int x = 1;").out,
              "<pre><u><font color=123456>int</font></u> x = <b>1</b>;</pre>");

    Args rtf = styles;
    rtf.push_back("--format=rtf");
    const std::string document = run(rtf, "int x = 1;").out;
    // Normal, Keyword and Numbers entries of the colour table, then the body.
    EXPECT_NE(
        document.find("\\red0\\green0\\blue0;\\red18\\green52\\blue86;\\red0\\green0\\blue0;"),
        std::string::npos)
        << document;
    EXPECT_TRUE(document.ends_with("\\ul\\cf2 int\\ul0\\cf0  x = \\b 1\\b0 ;\\par }")) << document;
}

TEST_F(Converter, RejectsABadCommandLineWithStatusTwoAndTouchesNothing) {
    struct Row {
        Args args;
        std::vector<std::string> fragments;
    };
    const Row rows[] = {
        {{"-x"}, {"unknown option '-x'", "-l/--lang", "--version"}},
        {{"--frobnicate=1"}, {"unknown option '--frobnicate'"}},
        {{"-hv"}, {"unknown option '-hv'"}},
        {{"-f"}, {"'-f'", "html, rtf or tokens"}},
        {{"--format", "pdf"}, {"'pdf'", "'--format'", "html, rtf or tokens"}},
        {{"-fpdf"}, {"'pdf'", "'-f'"}},
        {{"-l", "java"}, {"'java'", "'-l'", "cpp or delphi"}},
        {{"--lang"}, {"'--lang'", "cpp or delphi"}},
        {{"-o"}, {"'-o'", "file name"}},
        {{"--output="}, {"'--output'", "file name"}},
        {{"--style"}, {"'--style'", "ELEMENT=ATTRS"}},
        {{"--style", "keyword"}, {"'keyword'", "'--style'", "ELEMENT=ATTRS"}},
        {{"--style", "keywords=bold"},
         {"'keywords=bold'", "normal, keyword, numbers, text, comment, pragma"}},
        {{"--style", "keyword=blink"}, {"'blink'", "bold, italic, underline, plain", "windowtext"}},
        {{"--style", "keyword=red,#00ff00"}, {"'keyword=red,#00ff00'", "one colour"}},
        {{"--style", "keyword="}, {"'keyword='", "comma-separated"}},
        {{"--style", "keyword=bold,,italic"}, {"'keyword=bold,,italic'", "comma-separated"}},
        {{"--style", "text=#12345"}, {"'#12345'", "#rrggbb"}},
        {{"--style", "text=#12345g"}, {"'#12345g'", "#rrggbb"}},
        {{"--help=yes"}, {"'--help' takes no value"}},
        {{"a.cpp", "b.cpp"}, {"extra operand 'b.cpp'"}},
    };
    for (const Row& row : rows) {
        Args args = {"-o", "out.html"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        const std::string line = lineOf(outcome.err);
        EXPECT_TRUE(line.starts_with("tintwell: ")) << line;
        for (const std::string& fragment : row.fragments)
            EXPECT_NE(line.find(fragment), std::string::npos) << line << "\nlacks: " << fragment;
        EXPECT_EQ(outcome.err, line + "\n" + std::string(usageHint));
        EXPECT_TRUE(listing().empty());
    }
}

TEST_F(Converter, RejectsInputThatIsNotEightBitText) {
    using namespace std::string_literals;
    struct Row {
        std::string bytes;
        std::string fragment;
    };
    const Row rows[] = {
        {"ab\0c"s, ": NUL byte at offset 2;"},
        {"\0"s, ": NUL byte at offset 0;"},
        {"\xFF\xFE"
         "a\0b\0"s,
         " is UTF-16 text"},
        {"\xFE\xFF\0a"s, " is UTF-16 text"},
        {"\xFF\xFE"s, " is UTF-16 text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.bytes));
        writeFile("in.cpp", row.bytes);
        for (const auto& [args, name] : {std::pair<Args, std::string>{{"in.cpp"}, "in.cpp"},
                                         {{"-f", "tokens"}, "standard input"}}) {
            const Outcome outcome = run(args, row.bytes);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "");
            EXPECT_TRUE(outcome.err.starts_with("tintwell: " + name + row.fragment)) << outcome.err;
            EXPECT_EQ(outcome.err, lineOf(outcome.err) + "\n");
        }
    }
    EXPECT_NE(run({}, "\xFF\xFEx"s).err.find("convert it to an 8-bit encoding"), std::string::npos);

    // A UTF-8 byte-order mark is 8-bit text like any other.
    const std::string utf8 = "\xEF\xBB\xBFint x;";
    const Outcome outcome = run({}, utf8);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, coreDocument(OutputFormat::Html, utf8, Language::Cpp));
}

TEST_F(Converter, ReportsAnUnreadableInputWithStatusOne) {
    Outcome outcome = run({"missing.cpp"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tintwell: cannot read 'missing.cpp': No such file or directory\n");

    fs::create_directory(work() / "folder");
    outcome = run({"folder"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("tintwell: cannot read 'folder': ")) << outcome.err;
    EXPECT_GT(outcome.err.size(), std::string("tintwell: cannot read 'folder': \n").size());
}

TEST_F(Converter, ReportsAnUnwritableOutputAndLeavesNoTemporaryFile) {
    writeFile("code.cpp", sample);
    fs::create_directory(work() / "taken");
    writeFile("taken/inside.txt", "keep");
    for (const std::string output : {"missing/out.html", "taken"}) {
        SCOPED_TRACE(output);
        const Outcome outcome = run({"-o", output, "code.cpp"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("tintwell: cannot write '" + output + "': "))
            << outcome.err;
        EXPECT_EQ(listing(), (std::vector<std::string>{"code.cpp", "taken"}));
        EXPECT_EQ(readFile(work() / "taken" / "inside.txt"), "keep");
    }
}

TEST_F(Converter, ExistingOutputIsUntouchedWhenARunFails) {
    writeFile("code.cpp", sample);
    writeFile("zero.cpp", std::string("a\0b", 3));
    writeFile("out.html", "precious\n");
    const std::vector<std::string> before = listing();
    const Args failures[] = {
        {"-f", "pdf", "code.cpp"}, {"--style", "keyword=blink", "code.cpp"},
        {"missing.cpp"},           {"zero.cpp"},
        {"code.cpp", "zero.cpp"},
    };
    for (const Args& failure : failures) {
        Args args = {"-o", "out.html"};
        args.insert(args.end(), failure.begin(), failure.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(readFile(work() / "out.html"), "precious\n");
        EXPECT_EQ(listing(), before);
    }
}

TEST_F(Converter, OutputOptionReplacesTheFileWithTheWholeDocument) {
    writeFile("code.cpp", sample);
    writeFile("out.html", std::string(100000, 'x'));
    Outcome outcome = run({"-o", "out.html", "code.cpp"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(readFile(work() / "out.html"),
              coreDocument(OutputFormat::Html, sample, Language::Cpp));
    EXPECT_EQ(listing(), (std::vector<std::string>{"code.cpp", "out.html"}));

    fs::create_directory(work() / "docs");
    const fs::path rtf = work() / "docs" / "code.rtf";
    outcome = run({"-f", "rtf", "--output=" + rtf.string(), (work() / "code.cpp").string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(readFile(rtf), coreDocument(OutputFormat::Rtf, sample, Language::Cpp));

    outcome = run({"-f", "tokens", "-o", "-", "code.cpp"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(decodeTokens(outcome.out), lex(sample, Language::Cpp));
}

TEST_F(Converter, HelpAndVersionGoToStandardOutput) {
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--help", "--bogus"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with("Usage: tintwell [OPTION]... [FILE]\n"));
        for (const char* option : {"--lang", "--format", "--output", "--style", "--version"})
            EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tintwell " TINTWELL_VERSION "\n");
}

#ifdef __linux__
TEST_F(Converter, ReportsAStandardOutputThatCannotBeWritten) {
    writeFile("code.cpp", sample);
    const Outcome outcome = runTo("/dev/full", {"code.cpp"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tintwell: cannot write standard output: No space left on device\n");
}
#endif

} // namespace
} // namespace tintwell::test
