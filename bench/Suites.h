// Registration of the benchmark suites over the loaded inputs. The inputs must outlive the
// benchmark run: the registered benchmarks refer to them.
#pragma once

#include "Inputs.h"

#include <vector>

namespace tintwell::bench {

// Lexing alone, per input (and so per language).
void registerLexBenchmarks(const std::vector<BenchInput>& inputs);
// Rendering already lexed tokens, per input and output format.
void registerRenderBenchmarks(const std::vector<BenchInput>& inputs);
// convertText followed by one render, as the clipboard does it, per input and format.
void registerConvertBenchmarks(const std::vector<BenchInput>& inputs);
// Pictures of the first 64 KiB of the 1 MiB corpus files: the refusal, and the largest head
// that fits drawn and encoded, per format and scale.
void registerPictureBenchmarks(const std::vector<BenchInput>& inputs);

} // namespace tintwell::bench
