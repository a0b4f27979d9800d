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
        vector_ = false;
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
        if (!highOut || count == 0) return;
        for (std::size_t i = count; i < patterns_.size(); ++i)
            patterns_[i] = patterns_[0]; // a repeated pattern finds nothing new
        vector_ = true;
    }

    // The first byte in [p, end) not copied as it is, or `end`. Bytes up to `readable` (not
    // before `end`) may be read, never written.
    const char* find(const char* p, const char* end, const char* readable) const {
#if defined(__SSE2__)
        if (vector_) {
            for (; readable - p >= 16 && p < end; p += 16) {
                if (const unsigned mask = stopsIn(p)) {
                    const char* const found = p + std::countr_zero(mask);
                    return found < end ? found : end;
                }
            }
            if (p >= end) return end;
        }
#else
        (void)readable;
#endif
        while (p != end && asIs_[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }

private:
#if defined(__SSE2__)
    // Bit i set: byte i of the sixteen at `p` is one to stop at.
    unsigned stopsIn(const char* p) const {
        const auto load = [](const char* at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        };
        const __m128i bytes = load(p);
        __m128i hits = bytes; // the high bit: a byte from 0x80 up
        for (const auto& pattern : patterns_)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, load(pattern.data())));
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    }
#endif

    ByteTable asIs_{};
    std::array<std::array<char, 16>, 6> patterns_{};
    bool vector_ = false;
};

} // namespace tintwell
