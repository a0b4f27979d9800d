// Finding the end of a run of bytes that cannot end a token, much faster than a handler
// call or a table lookup per byte: comments, literals and directives stop at one to three
// byte values, which a word-at-a-time search finds eight bytes per step.
#pragma once

#include "CharClass.h"
#include "core/ByteRuns.h"

#include <array>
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

// The first byte in [p, end) that is not in `runs`, or `end`.
using tintwell::skipRun;

} // namespace tintwell::chars
