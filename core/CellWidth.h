// The cells of a fixed-pitch grid a character takes, as a terminal gives them: two for East
// Asian wide and fullwidth characters and for emoji, none for combining marks and other
// characters of no width, one for the rest. A picture's columns and its tab stops follow it.
#pragma once

#include <cstddef>

namespace tintwell {

// The cells of the character standing alone: 0, 1 or 2.
int cellWidth(char32_t c);

// The cells each character of a line adds, given those before it: the parts of an emoji
// sequence after its first (a skin tone, what a zero-width joiner joins, a flag's second
// letter) add none, and U+FE0F widens an emoji drawn as text to two cells.
class CellCounter {
public:
    int next(char32_t c);
    void reset() { *this = {}; }

private:
    char32_t previous_ = 0;
    int previousCells_ = 0;
    bool joining_ = false;    // the previous character was a zero-width joiner
    bool openFlag_ = false;   // a regional indicator waits for its pair
    bool afterEmoji_ = false; // the cluster so far is an emoji
};

} // namespace tintwell
