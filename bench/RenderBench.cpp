/*
 * Times rendering to HTML and RTF without the lexing: the tokens are made once before the timed
 * loop, and each pass renders the same list into a new block. The block is freed at the end of its
 * pass, so that cost is part of the time.
 */
#include "Suites.h"
#include "service/Convert.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintwell::bench {
namespace {

void renderTokens(benchmark::State& state, const BenchInput* input, OutputFormat format) {
    TokenList tokens;
    lexText(input->text, input->language, tokens);
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        GlobalBlock block(render(format, tokens, defaultStyle));
        outputBytes = globalmem::size(block.get());
        benchmark::DoNotOptimize(block.get());
    }
    // Throughput in source bytes, so that the formats and the lexing compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->text.size()));
    // How much the markup swells the text, from the block of the last pass: 24 MiB of output for 8
    // MiB of source gives 3.
    state.counters["out/in"] =
        static_cast<double>(outputBytes) / static_cast<double>(input->text.size());
}

} // namespace

void registerRenderBenchmarks(const std::vector<BenchInput>& inputs) {
    for (const BenchInput& input : inputs) {
        benchmark::RegisterBenchmark(("render/html/" + input.name).c_str(), renderTokens, &input,
                                     OutputFormat::Html)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("render/rtf/" + input.name).c_str(), renderTokens, &input,
                                     OutputFormat::Rtf)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tintwell::bench
