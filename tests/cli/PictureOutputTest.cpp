// The converter's pictures: -f png writes the picture the core draws, by the rules every
// picture keeps, at the scale asked; a picture too large is refused with its reason and no
// file; a terminal gets no picture's bytes.
#include "ChildProcess.h"
#include "ConverterFixture.h"
#include "PictureRules.h"
#include "core/Themes.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

picture::Bitmap pictureIn(const std::string& bytes) {
    return picture::test::decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST_F(Converter, WritesThePngTheCoreDrawsWithTheLookOptionsAndTheScale) {
    writeFile("code.cpp", cppSample);
    Style dark;
    applyTheme(dark, *findTheme("dark"));
    dark.look.lineNumbers = true;
    dark.look.halfPoints = 24;
    Style teal;
    teal[Element::Keyword] = {0, 0, 1, 0, clTeal};
    struct Row {
        Args options;
        Style style;
        double scale;
    };
    const Row rows[] = {
        {{}, defaultStyle, 2.0},
        {{"--scale", "1"}, defaultStyle, 1.0},
        {{"--scale=2", "--theme", "dark", "--line-numbers", "--size", "12"}, dark, 2.0},
        {{"--style", "keyword=plain,underline,teal", "--scale=1"}, teal, 1.0},
    };
    for (const Row& row : rows) {
        Args args = {"-f", "png", "-o", "code.png", "code.cpp"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const std::string file = readFile(work() / "code.png");
        EXPECT_TRUE(file == coreDocument(OutputFormat::Png, cppSample, Language::Cpp, row.style,
                                         {.scale = row.scale}));
        picture::test::expectPictureOf(pictureIn(file), cppSample, cppSampleMap, row.style,
                                       row.scale);
    }
    // Through a pipe, from standard input, at the default scale.
    const Outcome piped = run({"-f", "PNG", "-l", "cpp"}, std::string(cppSample));
    EXPECT_EQ(piped.status, 0);
    EXPECT_TRUE(piped.out == coreDocument(OutputFormat::Png, cppSample, Language::Cpp));
}

TEST_F(Converter, APictureTooLargeExitsWithStatusOneAndItsReasonAndWritesNoFile) {
    writeFile("tall.cpp", std::string(2000, '\n') + "int x;\n");
    writeFile("wide.cpp", std::string(3000, 'x'));
    writeFile("old.png", "precious");
    for (const char* input : {"tall.cpp", "wide.cpp"}) {
        SCOPED_TRACE(input);
        for (const char* output : {"old.png", "new.png"}) {
            const Outcome outcome = run({"-f", "png", "--scale", "1", "-o", output, input});
            EXPECT_EQ(outcome.status, 1);
            EXPECT_TRUE(outcome.err.starts_with("tintwell: the picture would be ")) << outcome.err;
            EXPECT_NE(outcome.err.find("at most 16384 pixels wide and high"), std::string::npos)
                << outcome.err;
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        }
        EXPECT_EQ(readFile(work() / "old.png"), "precious");
        EXPECT_EQ(listing(), (std::vector<std::string>{"old.png", "tall.cpp", "wide.cpp"}));
        const Outcome piped = run({"-f", "png", input});
        EXPECT_EQ(piped.status, 1);
        EXPECT_EQ(piped.out, "");
    }
}

#ifdef __linux__
// A file of `bytes` bytes of the unit, written a block at a time.
void writeRepeated(const fs::path& path, std::string_view unit, std::size_t bytes) {
    std::string block;
    while (block.size() < (std::size_t{1} << 20))
        block += unit;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += block.size())
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
}

// Refused on its lines before any token or run of it is made: within the input's size and
// half a gigabyte of address space more, where laying it out would take several times the
// input.
TEST_F(Converter, APictureOfAHugeInputIsRefusedWithinMemoryLinearInTheInput) {
    constexpr std::size_t inputBytes = std::size_t{256} << 20;
    constexpr std::size_t capKiB = (inputBytes >> 10) + (std::size_t{512} << 10);
    struct Case {
        const char* name;
        std::string_view unit;
        const char* limit;
    };
    const Case cases[] = {
        {"many lines", "\tint value = compute(x, y); // a comment\n", "pixels high;"},
        {"one line", "x = y + z; ", "pixels wide;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRepeated(work() / "huge.cpp", c.unit, inputBytes);
        const std::string command = "ulimit -v " + std::to_string(capKiB) + " && exec '" +
                                    converterProgram().string() +
                                    "' -f png --scale 1 -o huge.png huge.cpp";
        const Outcome outcome = runProgram("/bin/sh", {"-c", command});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.err.starts_with("tintwell: the picture would be ")) << outcome.err;
        EXPECT_NE(outcome.err.find(c.limit), std::string::npos) << outcome.err;
        EXPECT_EQ(listing(), (std::vector<std::string>{"huge.cpp"}));
        fs::remove(work() / "huge.cpp");
    }
}

// `script` runs the converter with a terminal for its standard output and error, and copies
// what the terminal shows (line ends as CR LF) to its own standard output.
TEST_F(Converter, APictureToATerminalIsRefusedWhileAFileOrTextIsWritten) {
    writeFile("code.cpp", "int x;\n");
    const auto inTerminal = [this](const std::string& options) {
        const std::string command = "'" + converterProgram().string() + "' " + options;
        return runProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
    };
    const Outcome refused = inTerminal("-f png code.cpp");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out,
              "tintwell: binary output; use -o or a pipe\r\nTry 'tintwell --help'.\r\n");
    EXPECT_EQ(inTerminal("-f png -o code.png code.cpp").status, 0);
    EXPECT_TRUE(readFile(work() / "code.png").starts_with("\x89PNG"));
    const Outcome text = inTerminal("-f html code.cpp");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "<pre><b>int</b> x;\r\n</pre>");
}
#endif

} // namespace
} // namespace tintwell::test
