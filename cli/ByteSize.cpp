/*
 * Converts between byte counts and their spelling with a unit letter, both ways through one table
 * of letters and shifts.
 */
#include "ByteSize.h"

#include "core/Ascii.h"

#include <array>
#include <limits>

namespace tintwell::cli {
namespace {

struct Unit {
    char letter;
    unsigned shift;
};

// Largest first: byteSizeText takes the first unit that divides evenly, so 2^30 gives "1G" and not
// "1024M".
constexpr std::array<Unit, 3> units = {{{'G', 30}, {'M', 20}, {'K', 10}}};

constexpr std::uint64_t largest = std::uint64_t{1} << 63;

} // namespace

std::optional<std::uint64_t> parseByteSize(std::string_view text) {
    unsigned shift = 0;
    if (!text.empty())
        for (const Unit& unit : units)
            if (upperAscii(text.back()) == unit.letter) {
                shift = unit.shift;
                text.remove_suffix(1);
                break;
            }
    // Catches a lone "K" as well, empty once its letter is gone.
    if (text.empty()) return std::nullopt;
    std::uint64_t count = 0;
    for (const char c : text) {
        // Tested before multiplying, so that count * 10 plus the digit stays within largest and
        // cannot wrap.
        if (c < '0' || c > '9' || count > (largest - (c - '0')) / 10) return std::nullopt;
        count = count * 10 + static_cast<unsigned>(c - '0');
    }
    // The limit is shifted down because shifting count up first could lose its high bits; with G
    // the most is 2^33.
    if (count > largest >> shift) return std::nullopt;
    return count << shift;
}

std::string byteSizeText(std::uint64_t bytes) {
    for (const Unit& unit : units) {
        const std::uint64_t step = std::uint64_t{1} << unit.shift;
        // Zero divides evenly by any unit, so it is kept out and spelled "0".
        if (bytes != 0 && bytes % step == 0) return std::to_string(bytes / step) + unit.letter;
    }
    return std::to_string(bytes);
}

} // namespace tintwell::cli
