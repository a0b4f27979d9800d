// The indent a text's lines share, taken away: code copied from inside a class or a function
// reads from the left edge.
#pragma once

#include "Look.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell {

// Where tabs are kept (a tab width of 0), a tab counts as this many columns, as the picture
// draws it.
inline constexpr std::size_t dedentKeptTabWidth = keptTabColumns;

// The columns of leading spaces and tabs that every line with anything else on it has, tabs
// going to the next multiple of `tabWidth` (dedentKeptTabWidth for 0).
std::size_t sharedIndent(std::string_view text, int tabWidth);

// The text with its shared indent removed from the start of every line; a tab that reaches
// past the shared indent leaves the spaces it reaches past. Blank lines lose their blanks up
// to the shared indent. CR, LF and CR LF line ends, and all else, stay as they are.
std::string removeSharedIndent(std::string_view text, int tabWidth);

} // namespace tintwell
