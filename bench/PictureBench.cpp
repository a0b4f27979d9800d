// Pictures of real code, as Copy As Image and -f png make them: 64 KiB of code (about 2,000
// lines) is too tall for any picture, so the figures are the time its refusal takes, and
// the drawing and encoding of the largest head of the same code, in whole lines, that fits,
// per format and scale; and the check that refuses a whole 1 MiB text on its lines before it is
// lexed. Then PNG files of the first 200 and 1,000 lines in the light theme, with the time a
// picture takes and the file's bytes a pixel (its encoder's share of both is what to watch).
// No target: figures to watch.
#include "Suites.h"
#include "core/Themes.h"
#include "picture/Picture.h"
#include "service/Convert.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintwell::bench {
namespace {

constexpr std::size_t clipboardSized = 64 * 1024;

// The text up to the end of its line that ends last within `bytes`.
std::string_view headOf(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    const std::size_t end = text.rfind('\n', bytes - 1);
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::size_t lineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool fits(std::string_view text, Language language, double scale) {
    TokenList tokens;
    lexText(text, language, tokens);
    try {
        pictureSize(tokens, defaultStyle, scale);
        return true;
    } catch (const picture::PictureTooLarge&) {
        return false;
    }
}

// The most whole lines of `text` whose picture fits, found by halving.
std::string_view largestFittingHead(std::string_view text, Language language, double scale) {
    std::vector<std::size_t> ends; // after each line
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1))
        ends.push_back(at + 1);
    std::size_t low = 0, high = ends.size(); // low lines fit, high + 1 do not
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(text.substr(0, ends[middle - 1]), language, scale))
            low = middle;
        else
            high = middle - 1;
    }
    return text.substr(0, low == 0 ? 0 : ends[low - 1]);
}

// The first `lines` lines of the text.
std::string_view firstLines(std::string_view text, std::size_t lines) {
    std::size_t end = 0;
    for (std::size_t line = 0; line < lines && end < text.size(); ++line) {
        const std::size_t at = text.find('\n', end);
        end = at == std::string_view::npos ? text.size() : at + 1;
    }
    return text.substr(0, end);
}

Style lightStyle() {
    Style style;
    applyTheme(style, *findTheme("light"));
    return style;
}

struct PictureCase {
    std::string text;
    Language language;
    OutputFormat format;
    double scale;
    Style style = defaultStyle;
};

void refuse(benchmark::State& state, const PictureCase* c) {
    TokenList tokens;
    lexText(c->text, c->language, tokens);
    for (auto _ : state) {
        try {
            GlobalBlock block(render(c->format, tokens, defaultStyle, {.scale = c->scale}));
            state.SkipWithError("the picture was made, not refused");
            break;
        } catch (const picture::PictureTooLarge&) {
        }
    }
    state.counters["lines"] = static_cast<double>(lineCount(c->text));
}

// What -f png and Copy As Image do first with a text: its lines measured, no token made.
void refuseText(benchmark::State& state, const PictureCase* c) {
    for (auto _ : state) {
        try {
            checkPictureOf(c->text, defaultStyle, c->scale);
            state.SkipWithError("the text was let through, not refused");
            break;
        } catch (const picture::PictureTooLarge&) {
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(c->text.size()));
}

void draw(benchmark::State& state, const PictureCase* c) {
    TokenList tokens;
    lexText(c->text, c->language, tokens);
    std::size_t bytes = 0;
    for (auto _ : state) {
        GlobalBlock block(render(c->format, tokens, c->style, {.scale = c->scale}));
        bytes = globalmem::size(block.get());
    }
    const picture::PictureSize size = pictureSize(tokens, c->style, c->scale);
    const double pixels = static_cast<double>(size.width) * size.height;
    state.counters["lines"] = static_cast<double>(lineCount(c->text));
    state.counters["Mpixels"] = pixels / 1e6;
    state.counters["MiB out"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes/pixel"] = static_cast<double>(bytes) / pixels;
}

} // namespace

void registerPictureBenchmarks(const std::vector<BenchInput>& inputs) {
    // Made once and kept for the run: the registered benchmarks point into it, and a deque
    // keeps its elements where they are as it grows.
    static std::deque<PictureCase> cases;
    for (const BenchInput& input : inputs) {
        if (!input.name.ends_with("/code-1m")) continue;
        const std::string_view head = headOf(input.text, clipboardSized);
        const std::string language(languageName(input.language));
        for (const double scale : {1.0, 2.0}) {
            cases.push_back({input.text, input.language, OutputFormat::Png, scale});
            benchmark::RegisterBenchmark(("picture/refused-text/" + language + "/1m/scale" +
                                          std::to_string(static_cast<int>(scale)))
                                             .c_str(),
                                         refuseText, &cases.back())
                ->Unit(benchmark::kMillisecond);
        }
        for (const double scale : {1.0, 2.0}) {
            const std::string_view fitting = largestFittingHead(head, input.language, scale);
            const std::string at = "/scale" + std::to_string(static_cast<int>(scale));
            for (const OutputFormat format : {OutputFormat::Png, OutputFormat::Dib}) {
                const std::string name = format == OutputFormat::Png ? "png" : "dib";
                cases.push_back({std::string(head), input.language, format, scale});
                benchmark::RegisterBenchmark(
                    ("picture/refused/" + name + "/" + language + "/64k" + at).c_str(), refuse,
                    &cases.back())
                    ->Unit(benchmark::kMillisecond);
                cases.push_back({std::string(fitting), input.language, format, scale});
                benchmark::RegisterBenchmark(("picture/" + name + "/" + language + "/head-" +
                                              std::to_string(lineCount(fitting)) + "-lines" + at)
                                                 .c_str(),
                                             draw, &cases.back())
                    ->Unit(benchmark::kMillisecond);
            }
        }
        // 1,000 lines are too tall for a picture at 2x.
        for (const auto& [lines, scale] : {std::pair{200, 1.0}, {200, 2.0}, {1000, 1.0}}) {
            cases.push_back({std::string(firstLines(input.text, static_cast<std::size_t>(lines))),
                             input.language, OutputFormat::Png, scale, lightStyle()});
            benchmark::RegisterBenchmark(("picture/png-light/" + language + "/" +
                                          std::to_string(lines) + "-lines/scale" +
                                          std::to_string(static_cast<int>(scale)))
                                             .c_str(),
                                         draw, &cases.back())
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace tintwell::bench
