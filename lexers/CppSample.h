// The options panel's C++ sample and its letter map (see Sample.h).
#pragma once

#include "Sample.h"

namespace tintwell {

// Pairs a short C++ text with a map giving one letter for each character's element, checked at
// compile time. "Foo" stands in a directive, in code and in a comment, so the same name gets P, N
// and "/".
inline constexpr std::string_view cppSample = "#define Foo\n"
                                              "\n"
                                              "void Foo(bool Numeric)\n"
                                              "{\n"
                                              "  if (Numeric) Bar(88 + 0xF00);\n"
                                              "  else Bar(\"text\");\n"
                                              "} // Foo\n";
// Lines end in CR LF here but in LF alone in the sample.
inline constexpr std::string_view cppSampleMap = "PPPPPPPPPPP\r\n"
                                                 "\r\n"
                                                 "KKKKNNNNNKKKKNNNNNNNNN\r\n"
                                                 "N\r\n"
                                                 "NNKKNNNNNNNNNNNNNNN##NNN#####NN\r\n"
                                                 "NNKKKKNNNNNCCCCCCNN\r\n"
                                                 "NN//////\r\n";

static_assert(mapFitsSample(cppSample, cppSampleMap));
// Seven lines, each one CR longer in the map: 99 + 7 = 106. An edit to either text must update
// these sizes.
static_assert(cppSample.size() == 99 && cppSampleMap.size() == 106);

} // namespace tintwell
