// The values of the options that mark lines and frame pictures: --first-line, --highlight,
// --frame, --padding and --title. Each parser gives nothing for a value it refuses.
#pragma once

#include "core/LineMarks.h"
#include "picture/Frame.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

// Line numbers run from 0 to this.
inline constexpr std::size_t largestLineNumber = 999'999'999;

// A line number in decimal digits.
std::optional<std::size_t> parseLineNumber(std::string_view value);
// "3,5-7": numbers and ranges (first to last, first not after last), separated by commas.
std::optional<std::vector<LineRange>> parseLineRanges(std::string_view value);
// "none" or "window", in any case.
std::optional<picture::FrameKind> parseFrame(std::string_view value);
// 0 to picture::mostPadding cells.
std::optional<int> parsePadding(std::string_view value);
// Any text without control characters, as UTF-8.
std::optional<std::string> parseTitle(std::string_view value);

} // namespace tintwell::cli
