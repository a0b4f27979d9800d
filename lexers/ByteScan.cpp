/*
 * Finds where a run of bytes ends when only a few values can end it. stopBytesOf turns a run's
 * table into a short stop list once, and findStop then searches for those values with memchr or
 * eight bytes at a time.
 */
#include "ByteScan.h"

#include <bit>
#include <cstring>

namespace tintwell::chars {

StopBytes stopBytesOf(const ByteSet& runs) {
    StopBytes stops;
    for (std::size_t c = 0; c < runs.size(); ++c) {
        if (runs[c]) continue;
        // A fourth stop value gives up with count 0.
        if (stops.count == stops.bytes.size()) return {};
        stops.bytes[stops.count++] = static_cast<unsigned char>(c);
    }
    // The count is also 0 when `runs` leaves no byte out.
    return stops;
}

const char* findStop(const char* p, const char* end, const StopBytes& stops) {
    if (stops.count == 1) {
        const void* found = std::memchr(p, stops.bytes[0], static_cast<std::size_t>(end - p));
        return found ? static_cast<const char*>(found) : end;
    }
    const auto isStop = [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == stops.bytes[0] || b == stops.bytes[1] ||
               (stops.count == 3 && b == stops.bytes[2]);
    };
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        // With two stops the third pattern repeats the second.
        const std::uint64_t a = ones * stops.bytes[0];
        const std::uint64_t b = ones * stops.bytes[1];
        // A count of 0 must not get here, as the index would fall outside the array.
        const std::uint64_t c = ones * stops.bytes[stops.count - 1];
        // A zero byte of (word ^ pattern) marks a stop; the lowest marked bit is exact.
        const auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            // Copied because p may not be aligned for a 64-bit read.
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t hits =
                zeroBytes(word ^ a) | zeroBytes(word ^ b) | zeroBytes(word ^ c);
            // Little-endian puts the first byte lowest: a lowest hit at bit 23 means p + 2.
            if (hits) return p + std::countr_zero(hits) / 8;
        }
    }
    // Handles the last seven bytes or fewer, or the whole range on a big-endian machine.
    while (p != end && !isStop(*p))
        ++p;
    return p;
}

} // namespace tintwell::chars
