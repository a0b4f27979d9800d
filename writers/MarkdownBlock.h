// The source in a Markdown code block of its language, which chat programs show as code: a
// fence of backticks with the language's name, the source as it was, the closing fence.
#pragma once

#include "core/Language.h"

#include <string>
#include <string_view>

namespace tintwell {

// The fence is longer than any run of backticks in the source (at least three), so that no
// line of it closes the block; the fences' line ends are the source's first one (CR LF where
// it has none).
std::string markdownCodeBlock(std::string_view source, Language language);

} // namespace tintwell
