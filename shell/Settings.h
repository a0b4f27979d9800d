// The program-wide feedback settings: read by every conversion, edited by the options panel,
// kept in the registry with the Formats table and the Language.
#pragma once

#include <cstdint>

namespace tintwell {

enum class FeedbackKind : std::uint8_t { NoFeedback = 0, Beep = 1, ShowFormattedText = 2 };

inline constexpr FeedbackKind defaultFeedback = FeedbackKind::Beep;
inline constexpr std::uint8_t defaultTimedShow = 1;
inline constexpr std::int32_t defaultShowTimeSeconds = 10;
inline constexpr std::int32_t minShowTimeSeconds = 1;
inline constexpr std::int32_t maxShowTimeSeconds = 300;

// What follows a conversion.
inline FeedbackKind Feedback = defaultFeedback;
// 1: the popup closes itself after ShowTimeSeconds; 0: it stays until the user closes it.
inline std::uint8_t TimedShow = defaultTimedShow;
// Seconds the popup stays, minShowTimeSeconds to maxShowTimeSeconds.
inline std::int32_t ShowTimeSeconds = defaultShowTimeSeconds;

} // namespace tintwell
