// End-to-end tests of the command-line converter: each runs the built program as its own
// process, in a folder of its own, and compares what it writes with what the core renders.
#include "ConverterFixture.h"
#include "core/Look.h"
#include "core/Unicode.h"
#include "picture/Geometry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Line ends of all kinds, a tab, a UTF-8 character and every character the writers escape.
constexpr std::string_view sample = "#include <map>\r\n"
                                    "// caf\xC3\xA9 & {braces} \\ tail\r\n"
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

TEST_F(Converter, LargeInputsGiveTheWholeDocument) {
    // Megabytes, so that the input is taken and the document written in many pieces: once
    // as UTF-8, once with Windows-1252 bytes that grow as they are read, with line numbers.
    std::string utf8, cp1252;
    while (utf8.size() < 3'000'000) {
        utf8 +=
            "int x\t= 1; // <a & b> \xC3\xA9\r\n/* \xE2\x82\xAC */ s = \"\\t\xF0\x9F\x98\x80\";\n";
        cp1252 += "begin x := '\x80\xE9'; { \x9F } end;\r\n";
    }
    Look numbered;
    numbered.lineNumbers = true;
    writeFile("in.cpp", utf8);
    writeFile("in.pas", cp1252);
    for (const OutputFormat format : {OutputFormat::Html, OutputFormat::Rtf}) {
        const char* name = format == OutputFormat::Rtf ? "rtf" : "html";
        const Outcome fromUtf8 = run({"-f", name, "in.cpp"});
        EXPECT_EQ(fromUtf8.status, 0);
        EXPECT_TRUE(fromUtf8.out == coreDocument(format, utf8, Language::Cpp));
        const Outcome fromCp1252 = run({"-f", name, "--line-numbers", "-o", "out", "in.pas"});
        EXPECT_EQ(fromCp1252.status, 0);
        EXPECT_TRUE(readFile(work() / "out") == coreDocument(format, cp1252ToUtf8(cp1252),
                                                             Language::Delphi,
                                                             {defaultFormats, numbered}));
    }
}

TEST_F(Converter, TokensFormatWritesOneEscapedLinePerToken) {
    const Outcome outcome = run({"-f", "tokens", "-l", "cpp"},
                                std::string("s = \"a\\\\b\\tc\";\t// \xE9\x01\x7F\r\nx\\"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, R"(N s
N  = 
C "a\\\\b\\tc"
N ;\t
/ // \xc3\xa9\x01\x7f
N \r\n
N x
N \\
)");

    // Every byte but NUL (not UTF-8 as a whole, so read as Windows-1252), in both languages,
    // comes back from the escapes unchanged.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    for (const char* language : {"cpp", "delphi"}) {
        const Outcome all = run({"-f", "tokens", "-l", language}, everyByte);
        EXPECT_EQ(all.status, 0);
        EXPECT_EQ(decodeTokens(all.out),
                  lex(cp1252ToUtf8(everyByte),
                      language == std::string("cpp") ? Language::Cpp : Language::Delphi));
    }
}

TEST_F(Converter, ChoosesTheLanguageFromTheExtensionElseFromTheText) {
    // Each text reads differently in the two languages and its evidence points one way.
    const std::string delphiText = "{ x } (* y *)\nprocedure P;\nbegin\n  x := 'a';\nend;\n";
    const std::string cppText = "#include <map>\n{ x } // (* y *)\nint f() { return p->q; }\n";
    for (const std::string& text : {delphiText, cppText})
        ASSERT_NE(coreDocument(OutputFormat::Html, text, Language::Cpp),
                  coreDocument(OutputFormat::Html, text, Language::Delphi));
    struct Row {
        std::string file; // empty: standard input
        Args options;
        const std::string& text;
        Language expected;
    };
    const Row rows[] = {
        {"unit.pas", {}, cppText, Language::Delphi},
        {"unit.pp", {}, cppText, Language::Delphi},
        {"Main.DPR", {}, cppText, Language::Delphi},
        {"pack.dpk", {}, cppText, Language::Delphi},
        {"prog.lpr", {}, cppText, Language::Delphi},
        {"defs.Inc", {}, cppText, Language::Delphi},
        {"a.c", {}, delphiText, Language::Cpp},
        {"a.cc", {}, delphiText, Language::Cpp},
        {"a.CPP", {}, delphiText, Language::Cpp},
        {"a.cxx", {}, delphiText, Language::Cpp},
        {"a.h", {}, delphiText, Language::Cpp},
        {"a.hh", {}, delphiText, Language::Cpp},
        {"a.hpp", {}, delphiText, Language::Cpp},
        {"a.hxx", {}, delphiText, Language::Cpp},
        // Neither an option nor a known extension decides: the text does.
        {"Makefile", {}, delphiText, Language::Delphi},
        {"unit.pas.txt", {}, delphiText, Language::Delphi},
        {"pas", {}, delphiText, Language::Delphi},
        {"notes.txt", {}, cppText, Language::Cpp},
        {"", {}, delphiText, Language::Delphi},
        {"", {}, cppText, Language::Cpp},
        {"", {"-"}, delphiText, Language::Delphi},
        // An option decides over both.
        {"main.cpp", {"-l", "delphi"}, cppText, Language::Delphi},
        {"unit.pas", {"--lang=cpp"}, delphiText, Language::Cpp},
        {"unit.pas", {"-lCPP"}, delphiText, Language::Cpp},
        {"", {"-l", "cpp"}, delphiText, Language::Cpp},
        {"main.cpp", {"-l", "auto"}, delphiText, Language::Delphi},
        {"unit.pas", {"--lang=Auto"}, cppText, Language::Cpp},
        {"", {"-lauto"}, delphiText, Language::Delphi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " " + ::testing::PrintToString(row.options));
        Args args = row.options;
        std::optional<std::string> input = row.text;
        if (!row.file.empty()) {
            writeFile(row.file, row.text);
            args.push_back(row.file);
            input.reset();
        }
        const Outcome outcome = run(args, input);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, coreDocument(OutputFormat::Html, row.text, row.expected));
    }
    // Even evidence, an empty text included, reads as C++.
    for (const std::string text : {"", "x = 1; { y }\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(run({}, text).out, coreDocument(OutputFormat::Html, text, Language::Cpp));
    }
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
        Style expected;
        row.change(expected.formats);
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
        {{"-f"}, {"'-f'", "html, rtf, html5, cf-html, tokens or png"}},
        {{"--format", "pdf"}, {"'pdf'", "'--format'", "html, rtf, html5, cf-html, tokens or png"}},
        {{"-fpdf"}, {"'pdf'", "'-f'"}},
        {{"-l", "java"}, {"'java'", "'-l'", "cpp, delphi or auto"}},
        {{"--lang"}, {"'--lang'", "cpp, delphi or auto"}},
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
        {{"-l", "pascal"}, {"'pascal'", "'-l'", "cpp, delphi or auto"}},
        {{"--encoding", "latin1"}, {"'latin1'", "'--encoding'", "auto, utf-8 or cp1252"}},
        {{"--encoding=utf8"}, {"'utf8'", "auto, utf-8 or cp1252"}},
        {{"--encoding"}, {"'--encoding'", "auto, utf-8 or cp1252"}},
        {{"--help=yes"}, {"'--help' takes no value"}},
        {{"--scale", "3"}, {"'3'", "'--scale'", "1 or 2"}},
        {{"-f", "png", "--scale=1.5"}, {"'1.5'", "'--scale'", "1 or 2"}},
        {{"--scale"}, {"'--scale'", "1 or 2"}},
        {{"a.cpp", "b.cpp"}, {"extra operand 'b.cpp'"}},
        {{"--max-input"}, {"'--max-input'", "a size in bytes, with K, M or G"}},
        {{"--max-input", "1.5M"}, {"'1.5M'", "'--max-input'", "K, M or G for KiB, MiB or GiB"}},
        {{"--max-input=G"}, {"'G'", "'--max-input'"}},
        {{"--max-input", "-1"}, {"'-1'", "'--max-input'"}},
        {{"--max-input", "1MB"}, {"'1MB'", "'--max-input'"}},
        {{"--max-input", "8589934593G"}, {"'8589934593G'", "'--max-input'"}},
        {{"--max-input", "9223372036854775809"}, {"'9223372036854775809'", "'--max-input'"}},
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

TEST_F(Converter, ReadsEachEncodingAsUtf8) {
    using namespace std::string_literals;
    // é € 😀 and a lone low surrogate in UTF-16 code units.
    const std::string le = "\xFF\xFE"
                           "a\0\xE9\0\xAC\x20=\xD8\x00\xDE\x00\xDC\n\0"s;
    const std::string be = "\xFE\xFF"
                           "\0a\0\xE9\x20\xAC\xD8=\xDE\x00\xDC\x00\0\n"s;
    const std::string fromUtf16 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\n";
    // Every byte from 0x80 to 0x9F (the five unassigned ones as the controls of their value),
    // then two Latin-1 letters.
    const std::string cp1252 = "\x80\x81\x8D\x8F\x90\x9D\x9F\x8A\xE9\xFF";
    const std::string cp1252Read = "\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"
                                   "\xC5\xB8\xC5\xA0\xC3\xA9\xC3\xBF";
    struct Row {
        const char* label;
        Args options;
        std::string bytes;
        std::string text;
    };
    const Row rows[] = {
        {"UTF-8", {}, "// caf\xC3\xA9 \xE4\xBD\xA0", "// caf\xC3\xA9 \xE4\xBD\xA0"},
        {"UTF-8 above U+FFFF",
         {},
         "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
         "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"UTF-8 mark dropped", {}, "\xEF\xBB\xBFint \xC3\xA9;", "int \xC3\xA9;"},
        {"UTF-8 mark dropped, utf-8", {"--encoding", "utf-8"}, "\xEF\xBB\xBF\xC3\xA9", "\xC3\xA9"},
        {"UTF-8 mark only", {}, "\xEF\xBB\xBF", ""},
        {"UTF-16 LE", {}, le, fromUtf16},
        {"UTF-16 BE", {}, be, fromUtf16},
        {"UTF-16 mark only", {}, "\xFF\xFE", ""},
        {"Windows-1252", {}, cp1252, cp1252Read},
        {"Windows-1252, cp1252", {"--encoding=CP1252"}, cp1252, cp1252Read},
        {"UTF-8 as cp1252", {"--encoding=cp1252"}, "\xC3\xA9", "\xC3\x83\xC2\xA9"},
        {"UTF-16 mark as cp1252", {"--encoding=cp1252"}, "\xFF\xFE", "\xC3\xBF\xC3\xBE"},
        // Not valid UTF-8 as a whole, so every byte is Windows-1252; a UTF-8 mark still goes.
        {"one bad byte", {}, "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        {"mark, then a bad byte", {}, "\xEF\xBB\xBF\xE9", "\xC3\xA9"},
        {"overlong", {}, "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", {}, "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", {}, "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut short", {}, "a\xE4\xBD", "a\xC3\xA4\xC2\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // From standard input, and from a file, which is read another way.
        writeFile("in.cpp", row.bytes);
        for (const Args& where : {Args{}, Args{"in.cpp"}}) {
            Args args = row.options;
            args.insert(args.end(), {"-f", "tokens", "-l", "cpp"});
            args.insert(args.end(), where.begin(), where.end());
            const Outcome outcome = run(args, row.bytes);
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.err, "");
            EXPECT_EQ(decodeTokens(outcome.out), lex(row.text, Language::Cpp));
        }
    }

    // The character after a number starts the plain text after it, whole.
    EXPECT_EQ(decodeTokens(run({"-f", "tokens", "-l", "cpp"}, "5\xC3\xA9;").out),
              (std::vector<Tok>{Num("5"), N("\xC3\xA9;")}));
}

TEST_F(Converter, RefusesInputThatIsNotTextInItsEncoding) {
    using namespace std::string_literals;
    struct Row {
        Args options;
        std::string bytes;
        std::string reason;
    };
    const Row rows[] = {
        {{}, "ab\0c"s, "NUL character at byte offset 2;"},
        {{}, "\0"s, "NUL character at byte offset 0;"},
        {{}, "\xEF\xBB\xBF\0"s, "NUL character at byte offset 3;"},
        {{"--encoding=cp1252"}, "\xE9\0"s, "NUL character at byte offset 1;"},
        {{"--encoding=utf-8"}, "a\0\xFF"s, "NUL character at byte offset 1;"},
        {{},
         "\xFF\xFE"
         "a\0\0\0"s,
         "NUL character at byte offset 4;"},
        {{}, "\xFE\xFF\0a\0\0"s, "NUL character at byte offset 4;"},
        {{},
         "\xFF\xFE"
         "a\0b"s,
         "UTF-16 text of an odd number of bytes"},
        {{"--encoding", "utf-8"}, "ok\xC3(", "invalid UTF-8 at byte offset 2"},
        {{"--encoding", "utf-8"}, "\xEF\xBB\xBF\xC3\xA9\xE9", "invalid UTF-8 at byte offset 5"},
        {{"--encoding", "utf-8"},
         "\xFF\xFE"
         "a\0"s,
         "invalid UTF-8 at byte offset 0"},
        {{"--encoding", "utf-8"}, "\xF0\x9F\x98\x80\xED\xBF\xBF", "invalid UTF-8 at byte offset 4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.bytes));
        writeFile("in.cpp", row.bytes);
        for (const auto& [where, name] : {std::pair<Args, std::string>{{"in.cpp"}, "in.cpp"},
                                          {{"-f", "tokens"}, "standard input"}}) {
            Args args = row.options;
            args.insert(args.end(), where.begin(), where.end());
            const Outcome outcome = run(args, row.bytes);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "");
            EXPECT_TRUE(outcome.err.starts_with("tintwell: " + name + ": " + row.reason))
                << outcome.err;
            EXPECT_EQ(outcome.err, lineOf(outcome.err) + "\n");
        }
    }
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
        for (const char* option :
             {"--lang", "--format", "html5", "cf-html", "png", "--output", "--encoding",
              "--max-input=SIZE", "1G by default", "--theme", "--font", "--size", "--background",
              "--line-numbers", "--no-line-numbers", "--tab-width", "--style", "--scale",
              "--version"})
            EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tintwell " TINTWELL_VERSION "\n");
}

// The options as the unknown-option message lists them, "-l/--lang" written "-l, --lang".
std::vector<std::string> optionsListedIn(std::string message) {
    const std::string lead = "; the options are ";
    const std::size_t start = message.find(lead);
    if (start == std::string::npos) return {};
    std::string list = message.substr(start + lead.size());
    if (const std::size_t last = list.rfind(" and "); last != std::string::npos)
        list.replace(last, 5, ", ");
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", at), list.size());
        std::string name = list.substr(at, comma - at);
        if (const std::size_t slash = name.find('/'); slash != std::string::npos)
            name.replace(slash, 1, ", ");
        names.push_back(name);
        at = comma + 2;
    }
    return names;
}

// The options --help describes, from the lines that start with one, without their values.
std::vector<std::string> optionsHelped(const std::string& help) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < help.size()) {
        const std::size_t end = std::min(help.find('\n', at), help.size());
        const std::string line = help.substr(at, end - at);
        at = end + 1;
        const std::size_t dashes = line.find("--");
        if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
        const std::size_t nameEnd = line.find_first_of("= ", dashes);
        const std::size_t from = line.find_first_not_of(' ');
        names.push_back(
            line.substr(from, (nameEnd == std::string::npos ? line.size() : nameEnd) - from));
    }
    return names;
}

TEST_F(Converter, TheHelpDescribesEveryOptionTheReaderKnowsInLinesOfAtMostSeventyNineColumns) {
    const std::string help = run({"--help"}).out;
    const std::string unknown = lineOf(run({"--unknown"}).err);
    const std::vector<std::string> listed = optionsListedIn(unknown);
    EXPECT_GE(listed.size(), 16u) << unknown;
    EXPECT_EQ(optionsHelped(help), listed);
    for (const std::string& name : listed) {
        // Each long name is an option the reader takes: it asks for a value, or runs.
        const std::string option = name.substr(name.rfind("--"));
        const Outcome outcome = run({option, "-o", "out.html"}, "int x;");
        EXPECT_EQ(outcome.err.find("unknown option"), std::string::npos) << option;
    }
    std::size_t at = 0;
    while (at < help.size()) {
        const std::size_t end = help.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "the help ends without a line end";
        EXPECT_LE(end - at, 79u) << help.substr(at, end - at);
        at = end + 1;
    }
}

TEST_F(Converter, TheHelpAndTheRefusalsStateTheLimitsTheProgramKeeps) {
    // The words as they read, whatever lines they were wrapped into.
    std::string help;
    for (const char c : run({"--help"}).out)
        if (c != ' ' && c != '\n')
            help += c;
        else if (!help.empty() && help.back() != ' ')
            help += ' ';
    const auto points = [](int halfPoints) {
        return std::to_string(halfPoints / 2) + (halfPoints % 2 != 0 ? ".5" : "");
    };
    const std::string sizes = points(minHalfPoints) + " to " + points(maxHalfPoints);
    const std::string tabs = "to " + std::to_string(maxTabWidth);
    for (const std::string& limit :
         {sizes, points(defaultLook.halfPoints) + " by default", tabs,
          "at most " + std::to_string(picture::largestSide) + " pixels wide and high",
          picture::pictureLimits()})
        EXPECT_NE(help.find(limit), std::string::npos) << limit << "\n" << help;

    const std::string tooLarge = points(maxHalfPoints + 1),
                      tooWide = std::to_string(maxTabWidth + 1);
    EXPECT_NE(run({"--size", tooLarge}).err.find(sizes + " points"), std::string::npos);
    EXPECT_NE(run({"--tab-width", tooWide}).err.find(tabs), std::string::npos);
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
