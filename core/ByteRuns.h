// The end of a run of bytes of one kind, by a table of the bytes the run may hold. Eight
// table reads are tested at once, so that long runs of ordinary text (words, spaces, the
// plain stretches a writer copies) cost about a load per byte and a branch per eight.
#pragma once

#include <array>
#include <cstddef>

namespace tintwell {

using ByteTable = std::array<bool, 256>;

// The first byte in [p, end) for which `in` is false, or `end`.
inline const char* skipRun(const char* p, const char* end, const ByteTable& in) {
    const auto at = [&](std::size_t i) { return in[static_cast<unsigned char>(p[i])]; };
    while (end - p >= 8 && (at(0) & at(1) & at(2) & at(3) & at(4) & at(5) & at(6) & at(7)))
        p += 8;
    while (p != end && in[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

} // namespace tintwell
