// A stand-in for the command-line converter in the whole-process benchmark: reads a file
// whole, converts it and renders one format, and writes the document without its NUL.
//
//   bench-convert [-l cpp|delphi] [-f html|rtf] -o OUTPUT INPUT
#include "Inputs.h"
#include "core/Convert.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct Options {
    tintwell::Language language = tintwell::Language::Cpp;
    bool languageGiven = false;
    bool rtf = false;
    const char* output = nullptr;
    const char* input = nullptr;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-l" && hasValue) {
            o.language = std::string_view(argv[++i]) == "delphi" ? tintwell::Language::Delphi
                                                                 : tintwell::Language::Cpp;
            o.languageGiven = true;
        } else if (arg == "-f" && hasValue) {
            o.rtf = std::string_view(argv[++i]) == "rtf";
        } else if (arg == "-o" && hasValue) {
            o.output = argv[++i];
        } else if (!o.input) {
            o.input = argv[i];
        } else {
            return false;
        }
    }
    if (!o.languageGiven && o.input && std::string_view(o.input).ends_with(".pas"))
        o.language = tintwell::Language::Delphi;
    return o.input && o.output;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench-convert [-l cpp|delphi] [-f html|rtf] -o OUTPUT INPUT\n");
        return 2;
    }
    auto text = tintwell::bench::readWholeFile(o.input);
    if (!text) {
        std::perror(o.input);
        return 1;
    }
    tintwell::convertText(*text, o.language);
    std::string().swap(*text); // the kept tokens hold their own copy of the text
    tintwell::GlobalBlock block(o.rtf ? tintwell::renderKeptAsRtf() : tintwell::renderKeptAsHtml());
    tintwell::releaseKept();
    tintwell::GlobalBlockLock lock(block.get());
    const std::size_t size = tintwell::globalmem::size(block.get()) - 1; // without the NUL
    File out(std::fopen(o.output, "wb"));
    if (!out || std::fwrite(lock.chars(), 1, size, out.get()) != size ||
        std::fclose(out.release()) != 0) {
        std::perror(o.output);
        return 1;
    }
    return 0;
}
