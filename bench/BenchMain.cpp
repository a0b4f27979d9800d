// The benchmark suite: lexing, rendering and convert-and-render on real code and on
// pathological texts, and pictures of real code. Besides Google Benchmark's own flags it takes
// --corpus=DIR, the folder that scripts/bench-corpus filled (default: bench/corpus in the source
// tree); without a corpus only the generated texts run.
#include "Inputs.h"
#include "Suites.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::filesystem::path corpus = TINTWELL_CORPUS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--corpus=")) {
            corpus = arg.substr(9);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }

    using namespace tintwell::bench;
    // Kept alive for the whole run: the registered benchmarks point into it.
    static std::vector<BenchInput> inputs = corpusInputs(corpus);
    if (inputs.empty())
        std::fprintf(stderr, "no corpus in %s (run scripts/bench-corpus): generated texts only\n",
                     corpus.string().c_str());
    for (BenchInput& input : pathologicalInputs(8 * mebibyte))
        inputs.push_back(std::move(input));

    registerLexBenchmarks(inputs);
    registerRenderBenchmarks(inputs);
    registerConvertBenchmarks(inputs);
    registerPictureBenchmarks(inputs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
