// The converter's input under strain: more of it than the limit, endless, or a file that
// another program changes while the converter reads it.
#include "ChildProcess.h"
#include "ConverterFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

TEST_F(Converter, RefusesInputLargerThanTheLimitAndWritesNothing) {
    writeFile("ten.cpp", "int x = 1;");
    writeFile("out.html", "precious\n");
    struct Row {
        Args args;
        std::optional<std::string> input;
        std::string refusal; // empty: converted
    };
    const std::string kib2(2048, 'x');
    const Row rows[] = {
        {{"--max-input", "9", "ten.cpp"},
         {},
         "ten.cpp: larger than the input limit of 9 (9 bytes)"},
        {{"--max-input=10", "ten.cpp"}, {}, ""},
        {{"--max-input", "0", "ten.cpp"},
         {},
         "ten.cpp: larger than the input limit of 0 (0 bytes)"},
        {{"--max-input", "2k"},
         kib2 + "y",
         "standard input: larger than the input limit of 2K (2048 bytes)"},
        {{"--max-input", "2K"}, kib2, ""},
        {{"--max-input", "1M"},
         std::string(1 << 20, 'x') + "y",
         "standard input: larger than the input limit of 1M (1048576 bytes)"},
        {{"--max-input", "0"}, std::string(), ""},
    };
    for (const Row& row : rows) {
        Args args = {"-o", "out.html", "-f", "tokens"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const Outcome outcome = run(args, row.input);
        if (row.refusal.empty()) {
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.err, "");
            EXPECT_NE(readFile(work() / "out.html"), "precious\n");
            writeFile("out.html", "precious\n");
        } else {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, "tintwell: " + row.refusal + "; --max-input sets it\n");
            EXPECT_EQ(readFile(work() / "out.html"), "precious\n");
        }
        EXPECT_EQ(listing(), (std::vector<std::string>{"out.html", "ten.cpp"}));
    }
}

#ifndef _WIN32
// Endless input, from a device or from a pipe, under a cap on the child's memory that it could
// not stay within if it read on: a small limit and the default one.
TEST_F(Converter, EndlessInputStopsAtTheLimitWithBoundedMemory) {
    const std::string converter = converterProgram().string();
    struct Row {
        std::string command;
        std::string refusal;
    };
    const std::string gib = "larger than the input limit of 1G (1073741824 bytes)";
    const std::string mib = "larger than the input limit of 64M (67108864 bytes)";
    const Row rows[] = {
        {"ulimit -v 262144; exec '" + converter + "' --max-input 64M < /dev/zero",
         "standard input: " + mib},
        {"ulimit -v 262144; exec '" + converter + "' --max-input 64M /dev/zero",
         "/dev/zero: " + mib},
        {"ulimit -v 262144; yes | '" + converter + "' --max-input 64M", "standard input: " + mib},
        {"ulimit -v 2097152; exec '" + converter + "' < /dev/zero", "standard input: " + gib},
        {"ulimit -v 2097152; yes 'int x;' | '" + converter + "' -o out.html",
         "standard input: " + gib},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const Outcome outcome = runProgram("/bin/sh", {"-c", row.command});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "tintwell: " + row.refusal + "; --max-input sets it\n");
        EXPECT_TRUE(listing().empty());
    }
}

// The child maps the file and its output fills the pipe long before it has read it all: it
// then waits for the test to read, and the test changes the file meanwhile.
TEST_F(Converter, AFileChangedWhileItIsReadIsRefused) {
    std::string text;
    while (text.size() < 8'000'000)
        text += "int x = 1; // <a & b>\n";
    std::string other = text;
    std::replace(other.begin(), other.end(), 'x', 'y');
    struct Row {
        const char* label;
        void (*change)(const fs::path&, const std::string&);
    };
    const Row rows[] = {
        {"cut to nothing",
         [](const fs::path& file, const std::string&) { fs::resize_file(file, 0); }},
        {"cut inside a page",
         [](const fs::path& file, const std::string&) { fs::resize_file(file, 100'001); }},
        {"rewritten whole, the same size",
         [](const fs::path& file, const std::string& bytes) {
             std::ofstream(file, std::ios::binary | std::ios::trunc)
                 .write(bytes.data(), std::streamsize(bytes.size()));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const fs::path file = writeFile("big.cpp", text);
        // An old time, so that the rewrite shows however coarse the clock.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
        RunningChild child(converterProgram(), {.args = {"big.cpp"},
                                                .input = {},
                                                .output = {},
                                                .errors = work() / "../err",
                                                .folder = work()});
        ASSERT_FALSE(child.read(1).empty());
        row.change(file, other);
        EXPECT_EQ(child.finish(), 1);
        EXPECT_EQ(readFile(work() / "../err"), "tintwell: big.cpp changed while it was read\n");
    }
}
#endif

} // namespace
} // namespace tintwell::test
