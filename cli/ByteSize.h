// Sizes in bytes as the command line spells them: a whole number, optionally followed by K, M
// or G (any case) for KiB, MiB or GiB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

// Nothing for anything else, or for more than 2^63 bytes.
std::optional<std::uint64_t> parseByteSize(std::string_view text);

// The shortest such spelling: "1G", "640K", "1000".
std::string byteSizeText(std::uint64_t bytes);

} // namespace tintwell::cli
