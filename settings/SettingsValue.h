// The settings as the binary registry value holds them: 55 bytes, the Formats table, then the
// Language, Feedback, TimedShow and ShowTimeSeconds, multi-byte numbers little-endian. Its
// fields are rows (fieldRows() in SettingRows.h), each with its range.
#pragma once

#include "Settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tintwell {

inline constexpr std::size_t settingsValueSize = formatsByteCount + 7;
static_assert(settingsValueSize == 55);

using SettingsBytes = std::array<std::uint8_t, settingsValueSize>;

// The highest system-colour index a stored colour may name (the menu bar's); Windows knows
// none above it.
inline constexpr std::uint32_t lastSystemColorIndex = 30;

// Whether a stored colour means something: 0x00BBGGRR, or 0x80000000 plus a system-colour
// index from 0 to lastSystemColorIndex.
bool isUsableColor(TColor color);

// The six formats of 48 stored bytes, or nothing when a record is out of range: each record's
// attribute bytes 0 or 1, its reserved byte 0 and its colour one that isUsableColor takes.
std::optional<FormatTable> decodeFormats(std::span<const std::uint8_t, formatsByteCount> bytes);

// The 55 bytes of the settings' formats, language, feedback and popup timing.
SettingsBytes encodeSettings(const settings::Settings& settings);

// `base` with the fields of a stored value, or nothing when it cannot be used. Only its first
// 55 bytes count: bytes after them are neither read nor checked, as earlier versions wrote and
// read them. The value is refused whole when it is shorter, or when any field of the 55 is out
// of range: a bold, italic or underline byte other than 0 or 1, a reserved byte other than 0,
// a colour that isUsableColor refuses, a Language past lastLanguage, a Feedback above 2, a
// TimedShow above 1, a ShowTimeSeconds outside 1 to 300. What it gives, encodeSettings writes
// back as those 55 bytes exactly.
std::optional<settings::Settings> decodeSettings(std::span<const std::uint8_t> value,
                                                 const settings::Settings& base = {});

} // namespace tintwell
