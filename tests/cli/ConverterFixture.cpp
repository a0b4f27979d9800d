/*
 * Gives each test a temporary folder with two parts: work, where the converter runs, and capture,
 * which takes its standard streams. A run fills a ChildRun, waits in runChild and then reads the
 * captured files into an Outcome, so a later run can reuse the same capture files. Because capture
 * lies outside work, the listing shows none of it. For the comparison, coreDocument renders a
 * document in this process, and decodeTokens reads the tokens format strictly, so a wrong escape
 * fails the test.
 */
#include "ConverterFixture.h"

#include "ChildProcess.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace tintwell::test {
namespace fs = std::filesystem;
namespace {

// Needs a running test, whose name goes into the folder name. The random number keeps repeated or
// parallel runs of that test apart.
fs::path uniqueFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    return fs::temp_directory_path() /
           ("tintwell-cli-" + std::string(test->name()) + "-" + std::to_string(random()));
}

std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1; // uppercase digits break the format too
}

// One token's text, unescaped; nullopt when the line breaks the format.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The format is printable ASCII only, so a raw tab or a raw byte of a UTF-8 character
        // breaks it.
        if (c < 0x20 || c >= 0x7F) return std::nullopt;
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // A digit past the end counts as -1, like a bad one. For \xc3 the value is 12 * 16 + 3
            // = 195, while \x41 is refused below because the letter A must stand as itself.
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            const int value = high * 16 + low;
            // Bytes that have a short escape or need none must not come as \xHH.
            if (high < 0 || low < 0 || value == '\\' || value == '\r' || value == '\n' ||
                value == '\t' || (value >= 0x20 && value < 0x7F))
                return std::nullopt;
            out += static_cast<char>(value);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

Converter::Converter() : root_(uniqueFolder()), work_(root_ / "work"), capture_(root_ / "capture") {
    fs::create_directories(work_);
    fs::create_directories(capture_);
}

Converter::~Converter() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    fs::remove_all(root_, ignored);
}

fs::path Converter::writeFile(const std::string& name, std::string_view bytes) const {
    const fs::path path = work_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a child opens the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string Converter::readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Converter::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_))
        names.push_back(entry.path().filename().string());
    // A directory is read in no specified order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

Outcome Converter::run(const std::vector<std::string>& args,
                       const std::optional<std::string>& input) const {
    ChildRun child{.args = args,
                   .input = {},
                   .output = capture_ / "out",
                   .errors = capture_ / "err",
                   .folder = work_};
    if (input) {
        child.input = capture_ / "in";
        std::ofstream(child.input, std::ios::binary)
            .write(input->data(), std::streamsize(input->size()));
    }
    Outcome outcome;
    outcome.status = runChild(converterProgram(), child);
    outcome.out = readFile(child.output);
    // Only the error text loses its carriage returns. The output stays as written, so that
    // documents can be compared byte for byte.
    outcome.err = withoutCarriageReturns(readFile(child.errors));
    return outcome;
}

Outcome Converter::runProgram(const fs::path& program, const std::vector<std::string>& args) const {
    ChildRun child{.args = args,
                   .input = {},
                   .output = capture_ / "out",
                   .errors = capture_ / "err",
                   .folder = work_};
    Outcome outcome;
    outcome.status = runChild(program, child);
    outcome.out = readFile(child.output);
    outcome.err = withoutCarriageReturns(readFile(child.errors));
    return outcome;
}

Outcome Converter::runTo(const fs::path& output, const std::vector<std::string>& args) const {
    ChildRun child{
        .args = args, .input = {}, .output = output, .errors = capture_ / "err", .folder = work_};
    Outcome outcome;
    outcome.status = runChild(converterProgram(), child);
    outcome.err = withoutCarriageReturns(readFile(child.errors));
    return outcome;
}

std::string coreDocument(OutputFormat format, std::string_view text, Language language,
                         const Style& style, const RenderOptions& options) {
    TokenList tokens;
    lexText(text, language, tokens);
    GlobalHandle block = render(format, tokens, style, options);
    if (!infoOf(format).isPicture()) return takeText(block);
    // A picture may contain NUL bytes, so its length comes from the block's size. The lock is
    // declared after the owner and therefore ends first.
    GlobalBlock owned(block);
    GlobalBlockLock lock(owned.get());
    return std::string(lock.chars(), globalmem::size(owned.get()));
}

std::vector<Tok> decodeTokens(std::string_view dump) {
    std::vector<Tok> tokens;
    if (!dump.empty() && !dump.ends_with('\n')) ADD_FAILURE() << "the last line has no LF";
    while (!dump.empty()) {
        const std::size_t end = std::min(dump.find('\n'), dump.size());
        const std::string_view line = dump.substr(0, end);
        // Drops the line with its LF. The min keeps a last line without LF from removing one byte
        // too many.
        dump.remove_prefix(std::min(end + 1, dump.size()));
        // A line is an element letter, a space and the escaped text: "C 'c'" gives code C and text
        // 'c'.
        const bool framed = line.size() >= 2 &&
                            elementCodes.find(line[0]) != std::string_view::npos && line[1] == ' ';
        const auto text = framed ? unescape(line.substr(2)) : std::nullopt;
        if (!text) {
            ADD_FAILURE() << "malformed line: " << line;
            continue;
        }
        tokens.push_back({line[0], *text});
    }
    return tokens;
}

} // namespace tintwell::test
