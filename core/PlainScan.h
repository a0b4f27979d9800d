// Where a run of plain text ends: at the next byte the reader must not copy as it is (every
// byte from 0x80 up, and a few ASCII bytes: a format's escapes, and line ends and tabs where
// the look rewrites them). Most texts hold none, so the search mostly runs to the end
// of the text; sixteen bytes are compared at once where the processor offers it, so that a
// token of a few words takes one step and no loop whose exit depends on the text.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintwell {

class PlainScan {
public:
    using ByteTable = std::array<bool, 256>;

    // `asIs`: the bytes copied as they are. Fast when it leaves out every byte from 0x80 up
    // and at most six others; otherwise the search goes byte by byte.
    void prepare(const ByteTable& asIs) {
        asIs_ = asIs;
        count_ = 0;
        std::size_t count = 0;
        bool highOut = true;
        for (std::size_t b = 0; b < asIs.size(); ++b) {
            if (b >= 0x80) {
                highOut = highOut && !asIs[b];
            } else if (!asIs[b]) {
                if (count == patterns_.size()) return;
                patterns_[count++].fill(static_cast<char>(b));
            }
        }
        if (highOut) count_ = count;
    }

    // The first byte in [p, end) not copied as it is, or `end`. Bytes up to `readable` (not
    // before `end`) may be read, never written.
    const char* find(const char* p, const char* end, const char* readable) const {
#if defined(__SSE2__)
        // Only as many comparisons as the format has bytes to stop at.
        switch (count_) {
        case 1:
            return vectorFind<1>(p, end, readable);
        case 2:
            return vectorFind<2>(p, end, readable);
        case 3:
            return vectorFind<3>(p, end, readable);
        case 4:
            return vectorFind<4>(p, end, readable);
        case 5:
            return vectorFind<5>(p, end, readable);
        case 6:
            return vectorFind<6>(p, end, readable);
        default:
            break;
        }
#else
        (void)readable;
#endif
        return scalarFind(p, end);
    }

private:
    const char* scalarFind(const char* p, const char* end) const {
        while (p != end && asIs_[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }

#if defined(__SSE2__)
    template <std::size_t count>
    const char* vectorFind(const char* p, const char* end, const char* readable) const {
        const auto load = [](const char* at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        };
        __m128i patterns[count];
        for (std::size_t i = 0; i < count; ++i)
            patterns[i] = load(patterns_[i].data());
        for (; readable - p >= 16 && p < end; p += 16) {
            const __m128i bytes = load(p);
            __m128i hits = bytes; // the high bit: a byte from 0x80 up
            for (const __m128i& pattern : patterns)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, pattern));
            if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
                const char* const found = p + std::countr_zero(mask);
                return found < end ? found : end;
            }
        }
        return p >= end ? end : scalarFind(p, end);
    }
#endif

    ByteTable asIs_{};
    std::array<std::array<char, 16>, 6> patterns_{};
    std::size_t count_ = 0; // the patterns to compare with; 0 for the search byte by byte
};

} // namespace tintwell
