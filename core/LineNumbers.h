// Line numbers as every document and the picture write them: which lines get one, and how
// many columns the widest takes.
#pragma once

#include <cstddef>
#include <string_view>

namespace tintwell {

// The number of lines that get a number: a line end at the very end of the text starts no
// numbered line. `pairLfCr`: an LF followed by a CR is one line end, as CR LF always is.
std::size_t numberedLineCount(std::string_view text, bool pairLfCr);

// The digits of the widest number of `lines` numbered lines (at least one).
std::size_t lineNumberWidth(std::size_t lines);

} // namespace tintwell
