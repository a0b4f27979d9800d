// The converter's input: a file or standard input, read whole as 8-bit text.
#pragma once

#include <string>
#include <string_view>

namespace tintwell::cli {

// The whole input; "-" or empty reads standard input. Throws RunError with the system's reason.
std::string readInput(const std::string& path);

// Throws RunError when the text starts with a UTF-16 byte-order mark or holds a NUL byte:
// neither converts to anything useful as 8-bit text. `name` is what messages call the input.
void checkEightBitText(std::string_view text, std::string_view name);

// "standard input", or the path itself.
std::string inputName(const std::string& path);

} // namespace tintwell::cli
