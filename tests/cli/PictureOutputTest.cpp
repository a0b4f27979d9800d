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
#include <sstream>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Converting char to uint8_t keeps each byte's bits even where char is signed, so the first byte
// of a PNG, 0x89, reaches the decoder as it was written.
picture::Bitmap pictureIn(const std::string& bytes) {
    return picture::test::decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Each row pairs options with the Style and scale they should amount to. The file must equal what
// coreDocument draws from these, byte for byte, and its decoded pixels are then checked on their
// own by the picture rules, so a fault shared by converter and core can still show.
TEST_F(Converter, WritesThePngTheCoreDrawsWithTheLookOptionsAndTheScale) {
    writeFile("code.cpp", cppSample);
    Style dark;
    applyTheme(dark, *findTheme("dark"));
    dark.look.lineNumbers = true;
    // The look counts in half points, so 24 here is what `--size 12` asks for.
    dark.look.halfPoints = 24;
    Style teal;
    teal[Element::Keyword] = {0, 0, 1, 0, clTeal};
    struct Row {
        Args options;
        Style style;
        double scale;
    };
    // The first row gives no scale and expects 2.0, which fixes the default. The others take the
    // value both as the next argument and after an equals sign.
    const Row rows[] = {
        {{}, defaultStyle, 2.0},
        {{"--scale", "1"}, defaultStyle, 1.0},
        {{"--scale=2", "--theme", "dark", "--line-numbers", "--size", "12"}, dark, 2.0},
        {{"--style", "keyword=plain,underline,teal", "--scale=1"}, teal, 1.0},
    };
    for (const Row& row : rows) {
        Args args = {"-f", "png", "-o", "code.png", "code.cpp"};
        // The row's options land after the input's name, so options must be accepted there as
        // well.
        args.insert(args.end(), row.options.begin(), row.options.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const std::string file = readFile(work() / "code.png");
        // Comparing inside EXPECT_TRUE keeps the bytes of two whole pictures out of the failure
        // message, which EXPECT_EQ would print.
        EXPECT_TRUE(file == coreDocument(OutputFormat::Png, cppSample, Language::Cpp, row.style,
                                         {.scale = row.scale}));
        picture::test::expectPictureOf(pictureIn(file), cppSample, cppSampleMap, row.style,
                                       row.scale);
    }
    // Through a pipe, from standard input, at the default scale.
    const Outcome piped = run({"-f", "PNG", "-l", "cpp"}, std::string(cppSample));
    EXPECT_EQ(piped.status, 0);
    // Called without a style or options, coreDocument has to fall back to the same look and scale
    // as a converter run without them.
    EXPECT_TRUE(piped.out == coreDocument(OutputFormat::Png, cppSample, Language::Cpp));
}

// At scale 1 the 2001 lines pass 16384 pixels once a line is taller than about 8.2 pixels, and the
// 3000 characters once each is wider than about 5.5. The `int x;` at the end keeps the tall text
// from being blank, which is refused with another message.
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
            // The first line end must be the last character, so the reason is exactly one line. An
            // empty message would pass here, as npos equals 0 - 1 in size_t; the check of how it
            // starts rules that out.
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        }
        EXPECT_EQ(readFile(work() / "old.png"), "precious");
        // The whole listing is compared, so neither new.png nor a leftover temporary file may
        // appear beside the inputs and the old picture.
        EXPECT_EQ(listing(), (std::vector<std::string>{"old.png", "tall.cpp", "wide.cpp"}));
        const Outcome piped = run({"-f", "png", input});
        EXPECT_EQ(piped.status, 1);
        // The refusal has to come before the first byte is written, or whatever reads the pipe
        // would get the start of a picture.
        EXPECT_EQ(piped.out, "");
    }
}

// Spaces, tabs and line ends alone count the same as a file of no bytes: both give status 1 and
// the same message.
TEST_F(Converter, ABlankTextExitsWithStatusOneSayingThereIsNothingToDraw) {
    writeFile("blank.cpp", "  \n\t\n\n");
    writeFile("empty.cpp", "");
    for (const char* input : {"blank.cpp", "empty.cpp"}) {
        SCOPED_TRACE(input);
        const Outcome outcome = run({"-f", "png", "-o", "out.png", input});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "tintwell: nothing to draw: the text is empty or blank\n");
        EXPECT_FALSE(fs::exists(work() / "out.png"));
    }
    // The documents of the same text are made as ever.
    EXPECT_EQ(run({"-f", "html", "-o", "out.html", "blank.cpp"}).status, 0);
}

TEST_F(Converter, TheFramePaddingAndTitleOptionsShapeThePicture) {
    writeFile("code.cpp", cppSample);
    const auto picture = [&](std::vector<std::string> args) {
        // The options under test follow the fixed ones and the input comes last. Every call
        // overwrites out.png, so the picture is decoded before the next run. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        args.insert(args.begin(), {"-f", "png", "--scale", "1", "-o", "out.png"});
        args.push_back("code.cpp");
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return pictureIn(readFile(work() / "out.png"));
    };
    const picture::Bitmap plain = picture({});
    const picture::Bitmap none = picture({"--frame", "none"});
    // Equal pixels show that `none` is the frame used when the option is absent.
    EXPECT_TRUE(std::ranges::equal(plain.pixels(), none.pixels()));
    const picture::Bitmap window = picture({"--frame", "WINDOW"});
    EXPECT_GT(window.width(), plain.width());
    // The top byte of a pixel is its alpha; 0 at the corner means that what lies behind the
    // picture shows through there.
    EXPECT_EQ(window.pixel(0, 0) >> 24, 0u) << "a transparent backdrop";
    const picture::Bitmap titled = picture({"--frame", "window", "--title", "A title"});
    // The title must not change the width, so the difference in pixels checked next comes from
    // what is drawn and not from a wider picture.
    EXPECT_EQ(titled.width(), window.width());
    EXPECT_FALSE(std::ranges::equal(titled.pixels(), window.pixels())) << "another title";
    const picture::Bitmap padded = picture({"--padding", "0"});
    // A padding of 0 can only shrink the picture if the default is above 0, so this also shows
    // that there is padding by default.
    EXPECT_LT(padded.width(), plain.width());
    EXPECT_LT(padded.height(), plain.height());
    // The first entry spells out its type so that the bare braces after it can be taken as the
    // same type. Paddings of 33 and -1 are out of range, while 0 was accepted above.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frame", "round"},
                                                {"--padding", "33"},
                                                {"--padding", "-1"},
                                                {"--title", "a\tb"}}) {
        std::vector<std::string> args = {"-f", "png", "-o", "bad.png"};
        args.insert(args.end(), bad.begin(), bad.end());
        args.push_back("code.cpp");
        const Outcome outcome = run(args);
        // Status 2 stands for a command line that is wrong, against 1 for a picture that cannot be
        // made from its input.
        EXPECT_EQ(outcome.status, 2) << bad[0];
        EXPECT_NE(outcome.err.find("for option '" + bad[0] + "'"), std::string::npos)
            << outcome.err;
    }
}

#ifdef __linux__
// A file of `bytes` bytes of the unit, written a block at a time.
void writeRepeated(const fs::path& path, std::string_view unit, std::size_t bytes) {
    // The block is made of whole units, so blocks join without a seam, and only the last write is
    // cut. For the 11 bytes of "x = y + z; " a block is 95326 units, 1048586 bytes; 256 MiB then
    // takes 255 full writes and one of 1046026 bytes.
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
    // `ulimit -v` counts in KiB: 262144 for the input and 524288 on top make 786432, or 768 MiB.
    constexpr std::size_t capKiB = (inputBytes >> 10) + (std::size_t{512} << 10);
    struct Case {
        const char* name;
        std::string_view unit;
        const char* limit;
    };
    // The first unit ends its line and so grows the height; the second has no line end, which
    // makes the file a single line of 256 MiB. The limit text tells which of the two was refused.
    const Case cases[] = {
        {"many lines", "\tint value = compute(x, y); // a comment\n", "pixels high;"},
        {"one line", "x = y + z; ", "pixels wide;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRepeated(work() / "huge.cpp", c.unit, inputBytes);
        // The limit set in the shell carries over to the converter, and `exec` puts the converter
        // in the shell's place, so the status that comes back is its own.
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
    // With `-e`, `script` returns the status of the command it ran, without which the status
    // checks below would say nothing about the converter. The typescript goes to /dev/null.
    const auto inTerminal = [this](const std::string& options) {
        const std::string command = "'" + converterProgram().string() + "' " + options;
        return runProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
    };
    const Outcome refused = inTerminal("-f png code.cpp");
    EXPECT_EQ(refused.status, 2);
    // The message is looked for in `out` because the terminal merges the converter's error output
    // with its standard output.
    EXPECT_EQ(refused.out,
              "tintwell: binary output; use -o or a pipe\r\nTry 'tintwell --help'.\r\n");
    // Standard output is still a terminal here, so what counts is where the picture goes.
    EXPECT_EQ(inTerminal("-f png -o code.png code.cpp").status, 0);
    EXPECT_TRUE(readFile(work() / "code.png").starts_with("\x89PNG"));
    const Outcome text = inTerminal("-f html code.cpp");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "<pre><b>int</b> x;\r\n</pre>");
}

// Scripts run the converter once per file: it starts with no shared library to find and bind
// but the C library's own, HarfBuzz and what it brings (GLib, its own FreeType) included.
TEST_F(Converter, StartsWithNoSharedLibraryButTheCLibrarys) {
    const Outcome dynamic =
        runProgram("/bin/sh", {"-c", "readelf -d --wide '" + converterProgram().string() + "'"});
    // If readelf failed there would be no NEEDED lines, and the loop below would pass having
    // checked nothing.
    ASSERT_EQ(dynamic.status, 0) << dynamic.err;
    const std::vector<std::string> cLibrary = {"libc.so.6",  "libm.so.6",
                                               "libdl.so.2", "libpthread.so.0",
                                               "librt.so.1", "ld-linux-x86-64.so.2"};
    std::istringstream lines(dynamic.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t name = line.find("(NEEDED)");
        if (name == std::string::npos) continue;
        // The search starts at the tag, so a line ending in "(NEEDED) Shared library: [libm.so.6]"
        // gives "libm.so.6".
        const std::size_t open = line.find('[', name), close = line.find(']', name);
        ASSERT_NE(close, std::string::npos) << line;
        const std::string needed = line.substr(open + 1, close - open - 1);
        // Each library needed must be in the list, but not each one listed must be needed.
        // Libraries opened at run time have no NEEDED entry.
        EXPECT_NE(std::ranges::find(cLibrary, needed), cLibrary.end()) << needed;
    }
}

// Where HarfBuzz cannot be loaded a picture is still drawn, each character of the text that
// would be shaped in the cells a terminal gives it, and one line says what is missing; a text
// that needs no shaping is drawn exactly as ever, and nothing is said.
TEST_F(Converter, WithoutHarfBuzzPicturesKeepTheGridAndSaySoOnlyWhereTextNeedsShaping) {
    // The variable names a library that does not exist, and is set for this one process only. The
    // result is the pair of error output and picture bytes.
    const auto picture = [this](std::string_view text, const std::string& name) {
        writeFile(name + ".cpp", text);
        const Outcome outcome =
            runProgram("/bin/sh", {"-c", "TINTWELL_HARFBUZZ=libharfbuzz-absent.so.0 exec '" +
                                             converterProgram().string() + "' -f png -o " + name +
                                             ".png " + name + ".cpp"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return std::pair(outcome.err, readFile(work() / (name + ".png")));
    };
    const auto [samplesErrors, samplesPicture] = picture(cppSample, "sample");
    EXPECT_EQ(samplesErrors, "");
    EXPECT_TRUE(samplesPicture == coreDocument(OutputFormat::Png, cppSample, Language::Cpp));

    const picture::LineMetrics metrics = picture::test::metricsOf(defaultStyle.look, 2.0);
    // The text starts one line height in from the left edge, and each cell is one advance wide;
    // cell 0 holds the leading "a".
    const auto cellX = [&](int cell) { return metrics.height + cell * metrics.advance; };
    struct Case {
        std::string text;
        int cells;
    };
    // `cells` is the width on a terminal, not the number of code points: two Han take 2 cells
    // each, while the family, three emoji held together by joiners, takes 2 in all and not 6.
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87", 4},         // two Han
        {"\xD8\xA8\xD8\xA8\xD8\xA8", 3},         // three behs
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 4}, // shalom
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 2}, // family
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2},                                         // flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [errors, drawnFile] = picture("a" + c.text + "//x", "drawn");
        EXPECT_TRUE(errors.starts_with("tintwell: warning: HarfBuzz cannot be loaded (")) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        // The reference is the same line with spaces for the text: for two Han, "a", four spaces
        // and "//x", which puts the slashes at cell 5 in both.
        const auto [blankErrors, blankFile] =
            picture("a" + std::string(static_cast<std::size_t>(c.cells), ' ') + "//x", "blank");
        EXPECT_EQ(blankErrors, "");
        const picture::Bitmap drawn = pictureIn(drawnFile), blank = pictureIn(blankFile);
        // The loop reads both pictures at the same coordinates, so their sizes must agree before
        // it starts.
        ASSERT_EQ(drawn.width(), blank.width());
        ASSERT_EQ(drawn.height(), blank.height());
        bool sameAfter = true, inkInItsCells = false;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = cellX(1); x < drawn.width(); ++x) {
                // Right of the text's cells every pixel must match the reference; inside them one
                // pixel that stands out from the background, taken from the corner, is enough.
                if (x >= cellX(1 + c.cells))
                    sameAfter = sameAfter && drawn.pixel(x, y) == blank.pixel(x, y);
                else
                    inkInItsCells = inkInItsCells ||
                                    picture::test::inkOf(drawn.pixel(x, y), drawn.pixel(0, 0)) > 48;
            }
        }
        EXPECT_TRUE(sameAfter) << "what follows stands where a terminal puts it";
        EXPECT_TRUE(inkInItsCells);
    }
}
#endif

} // namespace
} // namespace tintwell::test
