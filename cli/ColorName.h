// Colours as options spell them: #rrggbb or one of the named colours, in any case.
#pragma once

#include "core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

std::optional<TColor> colorNamed(std::string_view name);

// The names, for messages and help; and the same comma-separated.
std::vector<std::string_view> colorNames();
std::string colorNameList();

} // namespace tintwell::cli
