// The program-wide feedback settings: read by every conversion, edited by the options panel,
// kept in the registry with the Formats table and the Language.
#pragma once

#include "settings/SettingsValue.h"

namespace tintwell {

// What follows a conversion.
inline FeedbackKind Feedback = defaultFeedback;
// 1: the popup closes itself after ShowTimeSeconds; 0: it stays until the user closes it.
inline std::uint8_t TimedShow = defaultTimedShow;
// Seconds the popup stays, minShowTimeSeconds to maxShowTimeSeconds.
inline std::int32_t ShowTimeSeconds = defaultShowTimeSeconds;

// The program-wide settings (Formats, Feedback, TimedShow, ShowTimeSeconds) with the given
// Language, and their replacement.
SettingsSnapshot currentSettings(Language language);
void applySettings(const SettingsSnapshot& settings);

} // namespace tintwell
