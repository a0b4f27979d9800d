// The settings as the binary registry value holds them: 55 bytes, the Formats table, then the
// Language, Feedback, TimedShow and ShowTimeSeconds, multi-byte numbers little-endian.
#pragma once

#include "core/Formats.h"
#include "core/Language.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tintwell {

// What follows a conversion in the tray program.
enum class FeedbackKind : std::uint8_t { NoFeedback = 0, Beep = 1, ShowFormattedText = 2 };

inline constexpr FeedbackKind defaultFeedback = FeedbackKind::Beep;
inline constexpr std::uint8_t defaultTimedShow = 1;
inline constexpr std::int32_t defaultShowTimeSeconds = 10;
inline constexpr std::int32_t minShowTimeSeconds = 1;
inline constexpr std::int32_t maxShowTimeSeconds = 300;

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

} // namespace tintwell
