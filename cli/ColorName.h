// Colours as options spell them: #rrggbb or one of the named colours, in any case.
#pragma once

#include "core/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

std::optional<TColor> colorNamed(std::string_view name);

// The names, comma-separated, for messages and help.
std::string colorNameList();

} // namespace tintwell::cli
