// Where -o writes: never over the input, through symbolic links to their targets, straight
// into FIFOs and devices, never into a file the user may not write, and never leaving a
// temporary file behind, whatever ends the run.
#include "ChildProcess.h"
#include "ConverterFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#endif

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

constexpr std::string_view code = "int main() { return 0; } // <&>\n";

TEST_F(Converter, RefusesAnOutputThatIsTheInputFile) {
    const fs::path source = writeFile("code.cpp", code);
    fs::create_hard_link(source, work() / "same.cpp");
#ifndef _WIN32
    fs::create_symlink("code.cpp", work() / "link.cpp");
#endif
    const std::vector<std::string> before = listing();
    struct Row {
        Args args;
        std::string named; // the output as given
        bool fromStandardInput = false;
    };
    const Row rows[] = {
        {{"-o", "code.cpp", "code.cpp"}, "code.cpp"},
        {{"--output=./code.cpp", source.string()}, "./code.cpp"},
        {{"-o", source.string(), "-f", "rtf", "code.cpp"}, source.string()},
        {{"-o", "same.cpp", "code.cpp"}, "same.cpp"},
        {{"-o", "code.cpp"}, "code.cpp", true},
#ifndef _WIN32
        {{"-o", "link.cpp", "code.cpp"}, "link.cpp"},
#endif
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        ChildRun child{.args = row.args,
                       .input = row.fromStandardInput ? source : fs::path(),
                       .output = work() / ".." / "out",
                       .errors = work() / ".." / "err",
                       .folder = work()};
        EXPECT_EQ(runChild(converterProgram(), child), 1);
        std::string errors = readFile(child.errors);
        std::erase(errors, '\r');
        EXPECT_EQ(errors, "tintwell: cannot write '" + row.named + "': it is the input file\n");
        EXPECT_EQ(readFile(source), code);
        EXPECT_EQ(listing(), before);
    }
}

#ifdef _WIN32
// The temporary file is marked for deletion with its handle until it replaces the target, so
// that even a process ended from outside, which runs none of its code, leaves nothing.
TEST_F(Converter, NoTemporaryFileOutlivesAProcessEndedFromOutside) {
    std::string text;
    while (text.size() < 32'000'000)
        text += "int x = 1; // <a & b> \"s\\t\"\n";
    writeFile("big.cpp", text);
    writeFile("out.html", "precious\n");
    const auto writing = [&] {
        for (const auto& entry : fs::directory_iterator(work())) {
            std::error_code error;
            if (entry.path().extension() == ".tmp" && fs::file_size(entry.path(), error) >= 1 << 20)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(terminateChildWhen(converterProgram(),
                                   {.args = {"-o", "out.html", "big.cpp"},
                                    .input = {},
                                    .output = work() / ".." / "out",
                                    .errors = work() / ".." / "err",
                                    .folder = work()},
                                   writing));
    EXPECT_EQ(readFile(work() / "out.html"), "precious\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"big.cpp", "out.html"}));
}

// A read-only file is refused as a redirection refuses it, though the folder allows the
// rename.
TEST_F(Converter, RefusesAReadOnlyFile) {
    writeFile("code.cpp", code);
    const fs::path out = writeFile("out.html", "keep\n");
    fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Outcome outcome = run({"-o", "out.html", "code.cpp"});
    fs::permissions(out, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(outcome.status, 1);
    // The system's words: "Access is denied" on Windows, "Access denied" under Wine.
    EXPECT_TRUE(outcome.err.starts_with("tintwell: cannot write 'out.html': Access"))
        << outcome.err;
    EXPECT_EQ(readFile(out), "keep\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"code.cpp", "out.html"}));
}

// The null device and the console are devices: written as they are, never replaced.
TEST_F(Converter, WritesTheNullDeviceAndTheConsoleDirectly) {
    writeFile("code.cpp", code);
    Outcome outcome = run({"-o", "NUL", "code.cpp"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(listing(), std::vector<std::string>{"code.cpp"});
    // Without a console, as here, there is none to open; the reason must be the console's.
    outcome = run({"-o", "CON", "code.cpp"});
    EXPECT_EQ(outcome.err.find("Bad device type"), std::string::npos) << outcome.err;
    if (outcome.status != 0) {
        EXPECT_TRUE(outcome.err.starts_with("tintwell: cannot write 'CON': "));
    }
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(listing(), std::vector<std::string>{"code.cpp"});
}
#else
TEST_F(Converter, FollowsASymbolicLinkAndReplacesItsTarget) {
    writeFile("code.cpp", code);
    fs::create_directory(work() / "docs");
    writeFile("docs/page.html", "old\n");
    fs::create_symlink("docs/page.html", work() / "page.html");
    fs::create_symlink("page.html", work() / "chain.html");
    fs::create_symlink("docs/new.html", work() / "dangling.html");
    const std::string document = coreDocument(OutputFormat::Html, code, Language::Cpp);
    struct Row {
        std::string link;
        std::string target; // under work()
    };
    const Row rows[] = {{"page.html", "docs/page.html"},
                        {"chain.html", "docs/page.html"},
                        {(work() / "page.html").string(), "docs/page.html"},
                        // A dangling link is followed as a shell's redirection follows it.
                        {"dangling.html", "docs/new.html"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        writeFile("docs/page.html", "old\n");
        const Outcome outcome = run({"-o", row.link, "code.cpp"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(readFile(work() / row.target), document);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work() / row.link)));
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"chain.html", "code.cpp", "dangling.html",
                                                   "docs", "page.html"}));
    std::vector<std::string> docs;
    for (const auto& entry : fs::directory_iterator(work() / "docs"))
        docs.push_back(entry.path().filename().string());
    std::sort(docs.begin(), docs.end());
    EXPECT_EQ(docs, (std::vector<std::string>{"new.html", "page.html"}));
}

// A FIFO, a device and a descriptor's file (/proc/self/fd/N, which /dev/stdout is) are written
// as they are: a rename would put a plain file in their place.
TEST_F(Converter, WritesAFifoOrADeviceDirectly) {
    writeFile("code.cpp", code);
    const std::string document = coreDocument(OutputFormat::Html, code, Language::Cpp);
    ASSERT_EQ(::mkfifo((work() / "fifo").c_str(), 0666), 0);
    const std::string converter = converterProgram().string();
    Outcome outcome = runProgram(
        "/bin/sh",
        {"-c", "'" + converter + "' -o fifo code.cpp & timeout 30 cat fifo > got; wait $!"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(readFile(work() / "got"), document);
    EXPECT_TRUE(fs::is_fifo(work() / "fifo"));

    // Standard output, through a link to the descriptor, is added to, not replaced.
    fs::create_symlink("/proc/self/fd/1", work() / "stdout");
    writeFile("log", "before\n");
    outcome = runProgram("/bin/sh", {"-c", "'" + converter + "' -o stdout code.cpp >> log"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(readFile(work() / "log"), "before\n" + document);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work() / "stdout")));

    // The null device, made here so that nothing outside the test is at stake.
    if (::mknod((work() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        outcome = run({"-o", "null", "code.cpp"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(fs::is_character_file(work() / "null"));
    }
    std::vector<std::string> expected = {"code.cpp", "fifo", "got", "log", "stdout"};
    if (fs::exists(work() / "null")) expected.push_back("null");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(), expected);
}

// As root a shell's redirection writes any file, so the child runs as an ordinary user there,
// in a folder it may write: the rename alone would be allowed.
TEST_F(Converter, RefusesAFileTheUserMayNotWrite) {
    writeFile("code.cpp", code);
    fs::permissions(work(), fs::perms::all);
    struct Row {
        fs::perms mode;
        bool refused;
    };
    for (const Row row :
         {Row{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
          Row{fs::perms::all, false}}) {
        SCOPED_TRACE(row.refused ? "write-protected" : "writable");
        const fs::path out = writeFile("out.html", "keep\n");
        fs::permissions(out, row.mode);
        ChildRun child{.args = {"-o", "out.html", "code.cpp"},
                       .input = {},
                       .output = work() / ".." / "out",
                       .errors = work() / ".." / "err",
                       .folder = work(),
                       .asUnprivileged = true};
        const int status = runChild(converterProgram(), child);
        if (row.refused) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(readFile(child.errors),
                      "tintwell: cannot write 'out.html': Permission denied\n");
            EXPECT_EQ(readFile(out), "keep\n");
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(readFile(out), coreDocument(OutputFormat::Html, code, Language::Cpp));
        }
        EXPECT_EQ(listing(), (std::vector<std::string>{"code.cpp", "out.html"}));
        fs::remove(out);
    }
}

// How many bytes the process has written so far; nothing once it has ended.
std::optional<long long> bytesWritten(int pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return std::nullopt;
}

// Each signal arrives while the document is being written: the old file stays, and nothing
// else is left in the folder.
TEST_F(Converter, NoTemporaryFileOutlivesASignal) {
    std::string text;
    while (text.size() < 32'000'000)
        text += "int x = 1; // <a & b> \"s\\t\"\n";
    writeFile("big.cpp", text);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(::strsignal(signal));
        writeFile("out.html", "precious\n");
        RunningChild child(converterProgram(), {.args = {"-o", "out.html", "big.cpp"},
                                                .input = {},
                                                .output = {},
                                                .errors = work() / ".." / "err",
                                                .folder = work()});
        // Waits for the first megabyte of the document: the child is then writing it.
        for (;;) {
            const std::optional<long long> written = bytesWritten(child.pid());
            ASSERT_TRUE(written) << "the child ended before it wrote";
            if (*written >= 1 << 20) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(child.pid(), signal);
        EXPECT_EQ(child.finish(), 128 + signal);
        EXPECT_EQ(readFile(work() / "out.html"), "precious\n");
        EXPECT_EQ(listing(), (std::vector<std::string>{"big.cpp", "out.html"}));
    }
}

// A run killed while its temporary file had a name leaves it: the next run in that folder
// removes it, but not one that a living run holds, nor a file of another name.
TEST_F(Converter, ARunRemovesTheTemporaryFilesOfKilledRuns) {
    writeFile("code.cpp", code);
    writeFile(".tintwell-dead01.part", "left by a killed run");
    const fs::path living = writeFile(".tintwell-alive1.part", "being written");
    writeFile(".tintwell-other1", "not a temporary name of ours");
    writeFile(".tintwell-dead01.part.html", "nor this");
    const int held = ::open(living.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const Outcome outcome = run({"-o", "out.html", "code.cpp"});
    ::close(held);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(listing(),
              (std::vector<std::string>{".tintwell-alive1.part", ".tintwell-dead01.part.html",
                                        ".tintwell-other1", "code.cpp", "out.html"}));
}
#endif

} // namespace
} // namespace tintwell::test
