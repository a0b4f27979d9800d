// The options panel's Delphi sample and its letter map (see Sample.h).
#pragma once

#include "Sample.h"

namespace tintwell {

// Pairs a short Delphi snippet with a map that holds one letter for each byte of its lines, and
// checks the pair at compile time, so an edit to one string needs the matching edit to the other.
inline constexpr std::string_view delphiSample = "{$define Foo}\n"
                                                 "\n"
                                                 "procedure Foo(Numeric: boolean);\n"
                                                 "begin\n"
                                                 "  if Numeric\n"
                                                 "    then NumericBar(42 + $F00 * 3.3E5)\n"
                                                 "    else CharBar('text');\n"
                                                 "end; // Foo\n";
// Blanks, operators and brackets take N as names do; the quotes of 'text' take C with it, and $F00
// is four #. Lines end in \r\n here but in \n in the sample.
inline constexpr std::string_view delphiSampleMap = "PPPPPPPPPPPPP\r\n"
                                                    "\r\n"
                                                    "KKKKKKKKKNNNNNNNNNNNNNNNNNNNNNNN\r\n"
                                                    "KKKKK\r\n"
                                                    "NNKKNNNNNNNN\r\n"
                                                    "NNNNKKKKNNNNNNNNNNNN##NNN####NNN#####N\r\n"
                                                    "NNNNKKKKNNNNNNNNNCCCCCCNN\r\n"
                                                    "KKKNN//////\r\n";

static_assert(mapFitsSample(delphiSample, delphiSampleMap));
// Both totals include line ends: eight lines, each one byte longer in the map for its \r, so 144 +
// 8 = 152.
static_assert(delphiSample.size() == 144 && delphiSampleMap.size() == 152);

} // namespace tintwell
