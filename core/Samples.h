// The two sample texts of the options panel, one per language, each showing every element,
// with their letter maps: the letter code of each character's element (see Element.h), line
// ends as CR LF, as the panel's rich edit counts a line end as two caret positions. The
// panel, the tests and the fuzzer's seeds share them.
#pragma once

#include <cstddef>
#include <string_view>

namespace tintwell {

inline constexpr std::string_view cppSample = "#define Foo\n"
                                              "\n"
                                              "void Foo(bool Numeric)\n"
                                              "{\n"
                                              "  if (Numeric) Bar(88 + 0xF00);\n"
                                              "  else Bar(\"text\");\n"
                                              "} // Foo\n";
inline constexpr std::string_view cppSampleMap = "PPPPPPPPPPP\r\n"
                                                 "\r\n"
                                                 "KKKKNNNNNKKKKNNNNNNNNN\r\n"
                                                 "N\r\n"
                                                 "NNKKNNNNNNNNNNNNNNN##NNN#####NN\r\n"
                                                 "NNKKKKNNNNNCCCCCCNN\r\n"
                                                 "NN//////\r\n";

inline constexpr std::string_view delphiSample = "{$define Foo}\n"
                                                 "\n"
                                                 "procedure Foo(Numeric: boolean);\n"
                                                 "begin\n"
                                                 "  if Numeric\n"
                                                 "    then NumericBar(42 + $F00 * 3.3E5)\n"
                                                 "    else CharBar('text');\n"
                                                 "end; // Foo\n";
inline constexpr std::string_view delphiSampleMap = "PPPPPPPPPPPPP\r\n"
                                                    "\r\n"
                                                    "KKKKKKKKKNNNNNNNNNNNNNNNNNNNNNNN\r\n"
                                                    "KKKKK\r\n"
                                                    "NNKKNNNNNNNN\r\n"
                                                    "NNNNKKKKNNNNNNNNNNNN##NNN####NNN#####N\r\n"
                                                    "NNNNKKKKNNNNNNNNNCCCCCCNN\r\n"
                                                    "KKKNN//////\r\n";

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

static_assert(mapFitsSample(cppSample, cppSampleMap));
static_assert(mapFitsSample(delphiSample, delphiSampleMap));
static_assert(cppSample.size() == 99 && cppSampleMap.size() == 106);
static_assert(delphiSample.size() == 144 && delphiSampleMap.size() == 152);

} // namespace tintwell
