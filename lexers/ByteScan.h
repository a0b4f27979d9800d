// Finding the end of a run of bytes that cannot end a token, much faster than a handler
// call or a table lookup per byte: comments, literals and directives stop at one to three
// byte values, which a word-at-a-time search finds eight bytes per step.
#pragma once

#include "CharClass.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The end of a run of the bytes of one set, sixteen bytes at a time: the set as a few ranges
// of byte values, each tested in three vector steps, so that a word or the plain text between
// tokens takes one step whatever its length and its end is where the lowest bit of one mask
// says. The ranges are those of the set's members or those of the bytes outside it, whichever
// are fewer; a set that needs more than maxRanges is searched with its table.
class RunScan {
public:
    static constexpr std::size_t maxRanges = 8;

    explicit constexpr RunScan(const ByteSet& runs) : runs_(runs) {
        std::array<Range, maxRanges + 1> members{};
        std::array<Range, maxRanges + 1> stops{};
        const std::size_t memberCount = rangesOf(runs, true, members);
        const std::size_t stopCount = rangesOf(runs, false, stops);
        const bool byMembers = memberCount <= stopCount;
        const std::size_t count = byMembers ? memberCount : stopCount;
        // No range at all is a set of every byte or of none, which the table does as well.
        if (count == 0 || count > maxRanges) return;
        for (std::size_t i = 0; i < count; ++i) {
            const Range r = byMembers ? members[i] : stops[i];
            for (std::size_t k = 0; k < 16; ++k) {
                from_[i][k] = r.first;
                span_[i][k] = static_cast<unsigned char>(r.last - r.first);
            }
        }
        count_ = count;
        flip_ = byMembers ? 0xFFFFu : 0u;
    }

    // The first byte in [p, end) that is not in the set, or `end`.
    const char* skip(const char* p, const char* end) const {
#if defined(__SSE2__)
        switch (count_) {
        case 1:
            return vectorSkip<1>(p, end);
        case 2:
            return vectorSkip<2>(p, end);
        case 3:
            return vectorSkip<3>(p, end);
        case 4:
            return vectorSkip<4>(p, end);
        case 5:
            return vectorSkip<5>(p, end);
        case 6:
            return vectorSkip<6>(p, end);
        case 7:
            return vectorSkip<7>(p, end);
        case 8:
            return vectorSkip<8>(p, end);
        default:
            break;
        }
#endif
        return skipRun(p, end, runs_);
    }

    // How many ranges the vector search tests; 0 where the table is searched.
    constexpr std::size_t ranges() const {
        return count_;
    }

    // skip() for a set known to have `count` ranges (a constant set's ranges()): no dispatch.
    template <std::size_t count> const char* skipRanges(const char* p, const char* end) const {
#if defined(__SSE2__)
        if constexpr (count >= 1 && count <= maxRanges) return vectorSkip<count>(p, end);
#endif
        return skipRun(p, end, runs_);
    }

private:
    struct Range {
        unsigned char first;
        unsigned char last;
    };
    // The ranges of byte values whose membership in `set` is `member`, in order, as many as
    // `out` holds.
    static constexpr std::size_t rangesOf(const ByteSet& set, bool member,
                                          std::array<Range, maxRanges + 1>& out) {
        std::size_t count = 0;
        for (std::size_t c = 0; c < set.size() && count < out.size();) {
            if (set[c] != member) {
                ++c;
                continue;
            }
            const std::size_t first = c;
            while (c < set.size() && set[c] == member)
                ++c;
            out[count++] = {static_cast<unsigned char>(first), static_cast<unsigned char>(c - 1)};
        }
        return count;
    }

#if defined(__SSE2__)
    template <std::size_t count> const char* vectorSkip(const char* p, const char* end) const {
        const auto load = [](const void* at) {
            return _mm_loadu_si128(static_cast<const __m128i*>(at));
        };
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = load(p);
            __m128i inRanges = _mm_setzero_si128();
            for (std::size_t i = 0; i < count; ++i) {
                // from <= byte <= from + span, unsigned: byte - from wraps above span outside.
                const __m128i offset = _mm_sub_epi8(bytes, load(from_[i].data()));
                const __m128i within =
                    _mm_cmpeq_epi8(_mm_min_epu8(offset, load(span_[i].data())), offset);
                inRanges = _mm_or_si128(inRanges, within);
            }
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(inRanges)) ^ flip_;
            if (mask != 0) return p + std::countr_zero(mask);
        }
        return skipRun(p, end, runs_);
    }
#endif

    ByteSet runs_;
    std::array<std::array<unsigned char, 16>, maxRanges> from_{}; // each range's first byte
    std::array<std::array<unsigned char, 16>, maxRanges> span_{}; // and its last minus first
    std::size_t count_ = 0;
    unsigned flip_ = 0; // 0xFFFF where the ranges are the members': the run ends outside them
};

inline constexpr RunScan wordRuns{wordChars};

} // namespace tintwell::chars
