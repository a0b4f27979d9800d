// The themes the user imported from files, kept whole in one binary value beside the others, so
// that each still works after its file is gone; and the names they are kept under.
//
// The value: a layout byte (1), then for each theme in the list's order its name's length N
// (1 byte), the N bytes of its name, its six formats as the 55-byte value holds them (48 bytes),
// its background (4 bytes, little-endian: 0x00BBGGRR, a system colour, or noBackground) and
// its dark flag (1 byte, 0 or 1). It is read whole or not at all: any other layout byte, a
// record cut short or out of range, a name that isImportedThemeName refuses, two names alike
// in any case, more than maxImportedThemes records or a byte after the last make it unusable.
#pragma once

#include "core/ImportedTheme.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::settings {

inline constexpr std::size_t maxImportedThemes = 64;
// In bytes of UTF-8: a stored name's length takes one byte.
inline constexpr std::size_t maxImportedThemeNameBytes = 100;

std::vector<std::uint8_t> encodeImportedThemes(const std::vector<ImportedTheme>& themes);
std::optional<std::vector<ImportedTheme>> decodeImportedThemes(std::span<const std::uint8_t> bytes);

// 1 to maxImportedThemeNameBytes bytes of valid UTF-8 with no control character.
bool isImportedThemeName(std::string_view name);

// The name a theme read from a file is kept under: its own, made valid (Windows-1252 read as
// such, control characters as spaces, cut to fit), or "Imported theme" where nothing is left;
// then set apart, in any case, from every built-in theme's name and caption and every name in
// `imported`, by " (2)", " (3)" and so on.
std::string importedThemeName(std::string_view wanted, std::span<const ImportedTheme> imported);

} // namespace tintwell::settings
