// One run of the command-line converter, from the arguments to the exit status.
#pragma once

#include <span>
#include <string_view>

namespace tintwell::cli {

// Reads the input, converts it and writes the document; messages go to standard error.
// Returns 0 on success, 1 when a file or the input fails, 2 for a bad command line.
int runConverter(std::span<const std::string_view> args);

} // namespace tintwell::cli
