// The converter's phases on one file, in one process, each the best of N runs: the lexer alone
// (its tokens handed to a sink that drops them), and the lexer with each document writer
// streaming into a sink that drops the bytes, as the converter streams. Steadier than whole
// processes on a busy machine, and each phase can be run alone under callgrind.
//
//   phase-times [-n RUNS] [-p lex|html|rtf] LANG FILE      (LANG: cpp or delphi)
#include "core/Unicode.h"
#include "service/Convert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tintwell;

struct DropTokens final : TokenSink {
    std::size_t count = 0;
    void take(Element, std::string_view) override { ++count; }
};

struct DropBytes final : OutputSink {
    std::size_t count = 0;
    void write(std::string_view bytes) override { count += bytes.size(); }
};

std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What one run of the phase made: tokens for the lexer, bytes for a writer.
std::size_t runPhase(std::string_view phase, std::string_view text, TextEncoding encoding,
                     Language language) {
    if (phase == "lex") {
        DropTokens tokens;
        lexText(text, language, tokens);
        return tokens.count;
    }
    DropBytes bytes;
    const OutputFormat format = phase == "rtf" ? OutputFormat::Rtf : OutputFormat::Html;
    streamDocument(format, text, encoding, language, defaultStyle, bytes, RenderOptions{});
    return bytes.count;
}

void timePhase(std::string_view phase, std::string_view text, TextEncoding encoding,
               Language language, int runs) {
    double best = 1e9;
    std::size_t made = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        made = runPhase(phase, text, encoding, language);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    std::printf("  %-4s %8.2f ms  %6.1f MiB/s  (%zu %s)\n", std::string(phase).c_str(), best * 1e3,
                static_cast<double>(text.size()) / best / 1048576.0, made,
                phase == "lex" ? "tokens" : "bytes");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::optional<std::string_view> only;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        const std::string_view flag = argv[arg];
        if (flag == "-n")
            runs = std::max(1, std::atoi(argv[arg + 1]));
        else if (flag == "-p")
            only = argv[arg + 1];
        else
            break;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: phase-times [-n RUNS] [-p lex|html|rtf] cpp|delphi FILE\n");
        return 2;
    }
    const Language language =
        std::string_view(argv[arg]) == "delphi" ? Language::Delphi : Language::Cpp;
    const std::optional<std::string> text = readFile(argv[arg + 1]);
    if (!text) {
        std::perror(argv[arg + 1]);
        return 1;
    }
    // As the converter reads a file by default: UTF-8 where it is valid, else Windows-1252.
    const TextEncoding encoding =
        firstInvalidUtf8(*text) ? TextEncoding::Cp1252 : TextEncoding::Utf8;
    std::printf("%s, %zu bytes, %s, best of %d\n", argv[arg + 1], text->size(),
                encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252", runs);
    for (const std::string_view phase : {"lex", "html", "rtf"})
        if (!only || *only == phase) timePhase(phase, *text, encoding, language, runs);
    return 0;
}
