#include "LineNumbers.h"

namespace tintwell {

// A line is counted at its first byte, not at its end: "a\r\nb\n" gives 2, "\n\n" gives 2 and
// empty text 0.
std::size_t numberedLineCount(std::string_view text, bool pairLfCr) {
    std::size_t lines = 0;
    bool due = true;
    char previousLineEnd = 0; // the line-end byte just before, or 0
    for (const char byte : text) {
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (lineEnd && previousLineEnd != 0 && previousLineEnd != byte &&
            (previousLineEnd == '\r' || pairLfCr)) {
            // Reset so this byte cannot pair again with the next one; due stays true from the
            // first byte.
            previousLineEnd = 0; // the second byte of a pair
            continue;
        }
        if (due) ++lines;
        due = lineEnd;
        previousLineEnd = lineEnd ? byte : 0;
    }
    return lines;
}

std::size_t lineNumberWidth(std::size_t lines) {
    std::size_t digits = 1;
    // 9 gives 1, 10 gives 2, and 0 still gives 1.
    for (; lines >= 10; lines /= 10)
        ++digits;
    return digits;
}

} // namespace tintwell
