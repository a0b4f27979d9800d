// The settings as the registry value holds them: 55 bytes, the Formats table, then the
// Language, Feedback, TimedShow and ShowTimeSeconds, multi-byte numbers little-endian.
#pragma once

#include "Settings.h"
#include "core/Formats.h"
#include "core/Language.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tintwell {

inline constexpr std::size_t settingsValueSize = formatsByteCount + 7;
static_assert(settingsValueSize == 55);

using SettingsBytes = std::array<std::uint8_t, settingsValueSize>;

struct SettingsSnapshot {
    FormatsBytes formats;
    Language language;
    FeedbackKind feedback;
    std::uint8_t timedShow;
    std::int32_t showTimeSeconds;
};

SettingsBytes encodeSettings(const SettingsSnapshot& settings);

// A stored value: its first 55 bytes are read and any after them ignored. A shorter value
// gives nothing. A field out of its range (a Language other than 0 or 1, a Feedback above
// 2, a TimedShow above 1, a ShowTimeSeconds outside 1 to 300) takes its own default.
std::optional<SettingsSnapshot> decodeSettings(std::span<const std::uint8_t> value);

// The program-wide settings (Formats, Feedback, TimedShow, ShowTimeSeconds) with the given
// Language, and their replacement.
SettingsSnapshot currentSettings(Language language);
void applySettings(const SettingsSnapshot& settings);

} // namespace tintwell
