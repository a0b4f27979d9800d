/*
 * Times lexing alone, for each input, and reports the throughput in source bytes together with the
 * token count of the last pass.
 */
#include "Suites.h"
#include "service/Convert.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintwell::bench {
namespace {

void lex(benchmark::State& state, const BenchInput* input) {
    std::size_t tokens = 0;
    for (auto _ : state) {
        // A new list for each pass, so the time includes filling it from nothing and freeing it
        // again.
        TokenList list;
        lexText(input->text, input->language, list);
        tokens = list.count();
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->text.size()));
    state.counters["tokens"] = static_cast<double>(tokens);
}

} // namespace

void registerLexBenchmarks(const std::vector<BenchInput>& inputs) {
    for (const BenchInput& input : inputs)
        benchmark::RegisterBenchmark(("lex/" + input.name).c_str(), lex, &input)
            ->Unit(benchmark::kMillisecond);
}

} // namespace tintwell::bench
