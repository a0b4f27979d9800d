#include "LineNumbers.h"

#include "TextWalk.h"

#include <charconv>

namespace tintwell {
namespace {

// The digits of the widest number of `lines` numbered lines (at least one).
std::size_t widthOf(std::size_t lines) {
    std::size_t digits = 1;
    for (; lines >= 10; lines /= 10)
        ++digits;
    return digits;
}

} // namespace

std::size_t numberedLineCount(std::string_view text, bool pairLfCr) {
    std::size_t lines = 0;
    bool due = true;
    LineEndPairing pairing(pairLfCr);
    for (const char byte : text) {
        if (byte != '\r' && byte != '\n') {
            pairing.other();
            lines += due;
            due = false;
        } else if (!pairing.take(byte)) {
            lines += due;
            due = true;
        }
    }
    return lines;
}

LineNumberLabels::LineNumberLabels(std::size_t lines, std::size_t first)
    : width_(widthOf(lines == 0 ? 0 : first + (lines - 1))), first_(first) {}

std::string_view LineNumberLabels::operator()(std::size_t line) {
    const std::size_t number = first_ + (line - 1);
    char digits[24];
    const auto length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    // A number wider than the widest (only a wrong line count gives one) is written whole.
    const std::size_t pad = length < width_ ? width_ - length : 0;
    char* at = label_.data();
    for (std::size_t i = 0; i < pad; ++i) // at most 20 digits of width: the label fits
        *at++ = ' ';
    for (std::size_t i = 0; i < length; ++i)
        *at++ = digits[i];
    *at++ = ' ';
    return {label_.data(), static_cast<std::size_t>(at - label_.data())};
}

} // namespace tintwell
