// The source language of a conversion; the byte is also what the settings store keeps.
#pragma once

#include <cstdint>

namespace tintwell {

enum class Language : std::uint8_t { Cpp = 0, Delphi = 1 };

} // namespace tintwell
