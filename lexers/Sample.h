// A language's sample text for the options panel, showing every element, and its letter map:
// the letter code of each character's element (see Element.h), line ends as CR LF, as the
// panel's rich edit counts a line end as two caret positions. The panel, the tests and the
// fuzzer's seeds share the samples.
#pragma once

#include <cstddef>
#include <string_view>

namespace tintwell {

struct Sample {
    std::string_view text;
    std::string_view map;
};

// Every line of the map has one letter per character of the sample's line.
constexpr bool mapFitsSample(std::string_view sample, std::string_view map) {
    std::size_t s = 0, m = 0;
    while (s < sample.size() && m < map.size()) {
        const bool sampleLineEnds = sample[s] == '\n';
        const bool mapLineEnds = map.substr(m, 2) == "\r\n";
        if (sampleLineEnds != mapLineEnds) return false;
        s += 1;
        m += mapLineEnds ? 2 : 1;
    }
    return s == sample.size() && m == map.size();
}

} // namespace tintwell
