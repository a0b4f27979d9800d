#include "CellWidth.h"

#include <algorithm>
#include <iterator>

namespace tintwell {
namespace {

struct CellRange {
    char32_t first;
    char32_t last;
    int width;
};

#include "CellWidthTable.inc"

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t emojiSelector = 0xFE0F;

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}
bool isSkinTone(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

template <std::size_t N> const CellRange* find(const CellRange (&table)[N], char32_t c) {
    const CellRange* end = std::end(table);
    const CellRange* at = std::lower_bound(
        std::begin(table), end, c, [](const CellRange& r, char32_t v) { return r.last < v; });
    return at != end && at->first <= c ? at : nullptr;
}

bool isTextEmoji(char32_t c) {
    return find(textEmoji, c) != nullptr;
}

} // namespace

int cellWidth(char32_t c) {
    // Latin, Greek and Cyrillic before the combining marks: one cell each, without a search.
    if (c < 0x300) return 1;
    const CellRange* range = find(cellRanges, c);
    return range ? range->width : 1;
}

int CellCounter::next(char32_t c) {
    int cells = cellWidth(c);
    const bool joined = joining_ && afterEmoji_ && cells == 2;
    if (joined || (isSkinTone(c) && afterEmoji_)) {
        cells = 0;
    } else if (isRegionalIndicator(c)) {
        cells = openFlag_ ? 0 : 2;
        openFlag_ = !openFlag_;
    } else if (c == emojiSelector && previousCells_ == 1 && isTextEmoji(previous_)) {
        cells = 1; // the emoji before it now takes two
    }
    if (!isRegionalIndicator(c)) openFlag_ = false;
    if (cells > 0) afterEmoji_ = cells == 2 || c == emojiSelector;
    joining_ = c == zeroWidthJoiner;
    previous_ = c;
    previousCells_ = cells;
    return cells;
}

} // namespace tintwell
