// Where the document goes: standard output, or a file replaced whole.
#pragma once

#include <string>
#include <string_view>

namespace tintwell::cli {

// "-" or empty writes standard output. Throws RunError with the system's reason.
void writeOutput(const std::string& path, std::string_view bytes);

} // namespace tintwell::cli
