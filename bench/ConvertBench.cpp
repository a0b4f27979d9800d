#include "Suites.h"
#include "core/Convert.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintwell::bench {
namespace {

using RenderKept = GlobalHandle (*)();

// The clipboard's road: convert (which drops the previous tokens), then render on request.
void convertAndRender(benchmark::State& state, const BenchInput* input, RenderKept renderer) {
    for (auto _ : state) {
        convertText(input->text, input->language);
        GlobalBlock block(renderer());
        benchmark::DoNotOptimize(block.get());
    }
    releaseKept();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->text.size()));
}

} // namespace

void registerConvertBenchmarks(const std::vector<BenchInput>& inputs) {
    for (const BenchInput& input : inputs) {
        benchmark::RegisterBenchmark(("convert+render/html/" + input.name).c_str(),
                                     convertAndRender, &input, RenderKept{&renderKeptAsHtml})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("convert+render/rtf/" + input.name).c_str(), convertAndRender,
                                     &input, RenderKept{&renderKeptAsRtf})
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tintwell::bench
