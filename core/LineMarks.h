// What a render says of particular lines, beyond the style: the number the first line shows,
// and the lines to highlight. The converter's choice for one text, never stored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintwell {

// Lines `first` to `last`, both included, by the numbers they show.
struct LineRange {
    std::size_t first = 0;
    std::size_t last = 0;

    bool operator==(const LineRange&) const = default;
};

struct LineMarks {
    // The number the first line shows where lines are numbered.
    std::size_t firstLine = 1;
    // By the numbers the lines show (counted from firstLine whether or not they are shown).
    std::vector<LineRange> highlighted;
    // The band behind a highlighted line, 0x00BBGGRR.
    std::uint32_t highlightColor = 0;

    bool highlights() const { return !highlighted.empty(); }
    // Whether the text's `line`-th line (from 1) is highlighted.
    bool isHighlighted(std::size_t line) const {
        const std::size_t number = firstLine + (line - 1);
        return std::ranges::any_of(highlighted, [number](const LineRange& r) {
            return r.first <= number && number <= r.last;
        });
    }

    bool operator==(const LineMarks&) const = default;
};

inline const LineMarks noLineMarks{};

} // namespace tintwell
