// Finding the end of a run of bytes that cannot end a token, much faster than a handler
// call or a table lookup per byte: comments, literals and directives stop at one to three
// byte values, which a word-at-a-time search finds eight bytes per step.
#pragma once

#include "CharClass.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tintwell::chars {

// The bytes a run stops at, where they are few enough to search for.
struct StopBytes {
    std::array<unsigned char, 3> bytes{};
    std::uint8_t count = 0; // 0: too many; search with the run's table instead
};

// The bytes that are not in `runs`, when there are one to three of them.
StopBytes stopBytesOf(const ByteSet& runs);

// The first byte in [p, end) that is one of `stops` (count 1 to 3), or `end`.
const char* findStop(const char* p, const char* end, const StopBytes& stops);

// The first byte in [p, end) that is not in `runs`, or `end`. Runs of code are short
// (words, spaces), and a loop that stopped at the first byte outside the run would
// mispredict its exit at nearly every run: eight table reads make one mask instead, whose
// lowest set bit is where the run ends.
inline const char* skipRun(const char* p, const char* end, const ByteSet& runs) {
    const auto outside = [&](std::size_t i) {
        return static_cast<unsigned>(!runs[static_cast<unsigned char>(p[i])]) << i;
    };
    for (; end - p >= 8; p += 8) {
        const unsigned mask = outside(0) | outside(1) | outside(2) | outside(3) | outside(4) |
                              outside(5) | outside(6) | outside(7);
        if (mask != 0) return p + std::countr_zero(mask);
    }
    while (p != end && runs[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

} // namespace tintwell::chars
