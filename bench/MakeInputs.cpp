// Writes the generated pathological texts as files, for the whole-process benchmark:
//
//   bench-inputs OUTDIR [MIB]
//
// gives OUTDIR/cpp-string-8m.cpp, OUTDIR/delphi-parens-8m.pas and so on.
#include "Inputs.h"

#include <cstdio>
#include <fstream>
#include <string>

// Goes through the same languages and pathologies as the in-process suite, skipping the pairs that
// do not apply. It stops at the first file it cannot write, and files written before that stay.
int main(int argc, char** argv) {
    using namespace tintwell::bench;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench-inputs OUTDIR [MIB]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::size_t mib = argc == 3 ? std::stoul(argv[2]) : 8;
    for (tintwell::Language language : {tintwell::Language::Cpp, tintwell::Language::Delphi}) {
        for (Pathology p : allPathologies) {
            if (!appliesTo(p, language)) continue;
            const std::string name = std::string(languageName(language)) + "-" +
                                     std::string(pathologyName(p, language)) + "-" +
                                     std::to_string(mib) + "m" +
                                     (language == tintwell::Language::Delphi ? ".pas" : ".cpp");
            const std::string text = pathologicalText(p, language, mib * mebibyte);
            // Binary, so that line ends reach the disk byte for byte and the file keeps its
            // generated length. The stream creates no folders: OUTDIR must exist.
            std::ofstream out(dir / name, std::ios::binary);
            // Catches a failed open too, because writing to a stream that did not open leaves it
            // failed.
            if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
                std::fprintf(stderr, "cannot write %s\n", (dir / name).string().c_str());
                return 1;
            }
        }
    }
    return 0;
}
