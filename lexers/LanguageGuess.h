// Which language of the language table a text is written in, from each row's evidence.
#pragma once

#include "core/Language.h"

#include <string_view>

namespace tintwell {

// Reads at most the first 64 KiB. Deterministic; where the evidence is even (an empty text
// included) the fallback wins.
Language guessLanguage(std::string_view text, Language fallback);

} // namespace tintwell
