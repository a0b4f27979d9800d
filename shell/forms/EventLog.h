// One line per event on the standard error stream, when the program has one: a GUI program
// started with its stderr redirected (as the end-to-end tests do) lets its events be seen.
#pragma once

#include <string_view>

namespace tintwell::forms {

void logEvent(std::string_view line);

} // namespace tintwell::forms
