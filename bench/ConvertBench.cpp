/*
 * Times a conversion followed by one render, in HTML and in RTF, for each input. Registration
 * hands every benchmark the address of its vector element, so the vector must not grow between
 * registration and the run.
 */
#include "Suites.h"
#include "service/Convert.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintwell::bench {
namespace {

// The clipboard's road: convert (which drops the previous tokens), then render on request.
void convertAndRender(benchmark::State& state, const BenchInput* input, OutputFormat format) {
    // Made once, outside the timed loop, so each pass after the first also pays for dropping the
    // tokens the pass before it kept.
    ConversionService conversion;
    for (auto _ : state) {
        conversion.convertText(input->text, input->language);
        GlobalBlock block(conversion.renderKept(format, defaultStyle));
        benchmark::DoNotOptimize(block.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->text.size()));
}

} // namespace

void registerConvertBenchmarks(const std::vector<BenchInput>& inputs) {
    for (const BenchInput& input : inputs) {
        benchmark::RegisterBenchmark(("convert+render/html/" + input.name).c_str(),
                                     convertAndRender, &input, OutputFormat::Html)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("convert+render/rtf/" + input.name).c_str(), convertAndRender,
                                     &input, OutputFormat::Rtf)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tintwell::bench
