// Number formatting shared by the writers.
#pragma once

#include <cstdint>
#include <string>

namespace tintwell {

// The value in the radix (signed in radix 10, its 32 bits unsigned otherwise), lowercase
// digits above 9, no prefix, filled with leading zeros to at least minWidth characters.
std::string NumberToText(std::int32_t value, unsigned minWidth, unsigned radix);

} // namespace tintwell
