// The source language of a conversion; the byte is also what the settings store keeps. The
// language table (lexers/Languages.h) holds one row per value, in this order.
#pragma once

#include <cstdint>

namespace tintwell {

enum class Language : std::uint8_t { Cpp = 0, Delphi = 1 };

// The range a stored language byte may take.
inline constexpr Language firstLanguage = Language::Cpp;
inline constexpr Language lastLanguage = Language::Delphi;

} // namespace tintwell
