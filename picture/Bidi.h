// A line's runs in the order they are seen: the characters of right-to-left scripts (Hebrew,
// Arabic and their neighbours) read from the right, as the Unicode bidirectional algorithm
// orders a line of a left-to-right paragraph. A shortened form of it that code needs: strong
// letters, numbers after right-to-left text kept left to right, marks with their base,
// neutrals between two right-to-left stretches joining them; no explicit embeddings or
// isolates, and no mirroring here (the shaper mirrors brackets in a right-to-left run).
#pragma once

#include "Layout.h"

namespace tintwell::picture {

// Splits the line's runs where the direction changes and puts them in visual order; each
// right-to-left run keeps its characters in logical order, marked for the painter to shape
// from the right. A line of left-to-right text is left as it is.
void orderForDisplay(PictureLine& line);

} // namespace tintwell::picture
