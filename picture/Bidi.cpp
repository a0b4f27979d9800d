#include "Bidi.h"

#include "core/CellWidth.h"

#include <algorithm>
#include <vector>

namespace tintwell::picture {
namespace {

enum class BidiClass { Left, Right, European, Arabic, Mark, Neutral };

BidiClass classOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return BidiClass::European;
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ? BidiClass::Left
                                                                    : BidiClass::Neutral;
    // Latin-1's signs and punctuation are neutral; letters from there on read left to right.
    if (c < 0x0590) return c < 0xC0 ? BidiClass::Neutral : BidiClass::Left;
    if (c >= 0x0660 && c <= 0x0669) return BidiClass::Arabic;
    if (c >= 0x06F0 && c <= 0x06F9) return BidiClass::European;
    if (cellWidth(c) == 0) return BidiClass::Mark;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
        (c >= 0x1E800 && c <= 0x1EFFF))
        return BidiClass::Right;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x3003) ||
        (c >= 0xFE10 && c <= 0xFE6F) || (c >= 0x1F000 && c <= 0x1FAFF))
        return BidiClass::Neutral;
    return BidiClass::Left;
}

bool isStrongRight(BidiClass c) {
    return c == BidiClass::Right || c == BidiClass::Arabic;
}

// Each character's embedding level in a left-to-right paragraph: 0, 1 or 2.
std::vector<int> levelsOf(const std::u32string& text) {
    const std::size_t n = text.size();
    std::vector<BidiClass> classes(n);
    BidiClass previous = BidiClass::Neutral;
    bool rightContext = false; // the last strong character reads from the right
    for (std::size_t i = 0; i < n; ++i) {
        BidiClass c = classOf(text[i]);
        if (c == BidiClass::Mark) c = previous; // a mark goes with its base
        if (c == BidiClass::Left) rightContext = false;
        if (c == BidiClass::Right) rightContext = true;
        // A number after right-to-left text is read within it.
        if (c == BidiClass::European && rightContext) c = BidiClass::Arabic;
        if (c == BidiClass::European) c = BidiClass::Left;
        classes[i] = c;
        previous = c;
    }
    std::vector<int> levels(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (classes[i] == BidiClass::Right) levels[i] = 1;
        if (classes[i] == BidiClass::Arabic) levels[i] = 2;
        if (classes[i] != BidiClass::Neutral) continue;
        // Neutrals between two right-to-left characters read from the right; the others, and
        // those at either end of the line, go with the paragraph.
        std::size_t end = i;
        while (end < n && classes[end] == BidiClass::Neutral)
            ++end;
        const bool right =
            i > 0 && end < n && isStrongRight(classes[i - 1]) && isStrongRight(classes[end]);
        for (std::size_t k = i; k < end; ++k)
            levels[k] = right ? 1 : 0;
        i = end - 1;
    }
    return levels;
}

struct Piece {
    TextRun run;
    int level = 0;
};

} // namespace

void orderForDisplay(PictureLine& line) {
    std::u32string text;
    for (const TextRun& run : line.runs)
        text += run.text;
    const std::vector<int> levels = levelsOf(text);
    if (std::ranges::all_of(levels, [](int level) { return level == 0; })) return;

    std::vector<Piece> pieces;
    std::size_t at = 0;
    for (TextRun& run : line.runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i, ++at) {
            if (i == 0 || levels[at] != levels[at - 1])
                pieces.push_back({{run.style, {}, levels[at] % 2 == 1}, levels[at]});
            pieces.back().run.text += run.text[i];
        }
    }
    // From the highest level down, each stretch at that level or above reversed.
    for (int level = 2; level >= 1; --level) {
        for (auto from = pieces.begin(); from != pieces.end();) {
            if (from->level < level) {
                ++from;
                continue;
            }
            auto to =
                std::find_if(from, pieces.end(), [&](const Piece& p) { return p.level < level; });
            std::reverse(from, to);
            from = to;
        }
    }
    line.runs.clear();
    for (Piece& piece : pieces)
        line.runs.push_back(std::move(piece.run));
}

} // namespace tintwell::picture
