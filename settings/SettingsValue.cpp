/*
 * Packs a SettingsSnapshot into 55 fixed bytes and unpacks it again. Both directions share the
 * offsets below, so moving one field changes what every stored value means. Encoding checks no
 * ranges; decoding does, and replaces a bad field alone.
 */
#include "SettingsValue.h"

#include <algorithm>

namespace tintwell {

namespace {

// Each offset builds on the one before: 48, 49, 50, then 51 to 54 for the seconds.
constexpr std::size_t languageOffset = formatsByteCount;
constexpr std::size_t feedbackOffset = languageOffset + 1;
constexpr std::size_t timedShowOffset = feedbackOffset + 1;
constexpr std::size_t showTimeOffset = timedShowOffset + 1;

} // namespace

SettingsBytes encodeSettings(const SettingsSnapshot& s) {
    SettingsBytes out{};
    std::copy(s.formats.begin(), s.formats.end(), out.begin());
    out[languageOffset] = static_cast<std::uint8_t>(s.language);
    out[feedbackOffset] = static_cast<std::uint8_t>(s.feedback);
    out[timedShowOffset] = s.timedShow;
    // Shifting an unsigned copy fixes the byte order whatever the machine's: 300 is 0x012C and
    // gives 2C 01 00 00.
    const auto seconds = static_cast<std::uint32_t>(s.showTimeSeconds);
    for (std::size_t i = 0; i < 4; ++i)
        out[showTimeOffset + i] = static_cast<std::uint8_t>(seconds >> (8 * i));
    return out;
}

std::optional<SettingsSnapshot> decodeSettings(std::span<const std::uint8_t> value) {
    // Every read below relies on this length check.
    if (value.size() < settingsValueSize) return std::nullopt;
    SettingsSnapshot s{};
    std::copy_n(value.begin(), formatsByteCount, s.formats.begin());

    const std::uint8_t language = value[languageOffset];
    s.language = language <= 1 ? static_cast<Language>(language) : Language::Cpp;
    const std::uint8_t feedback = value[feedbackOffset];
    s.feedback = feedback <= 2 ? static_cast<FeedbackKind>(feedback) : defaultFeedback;
    const std::uint8_t timed = value[timedShowOffset];
    s.timedShow = timed <= 1 ? timed : defaultTimedShow;
    std::uint32_t seconds = 0;
    for (std::size_t i = 0; i < 4; ++i)
        seconds |= static_cast<std::uint32_t>(value[showTimeOffset + i]) << (8 * i);
    // Bytes FF FF FF FF become -1 here, fall below the minimum and give 10 seconds.
    const auto signedSeconds = static_cast<std::int32_t>(seconds);
    s.showTimeSeconds = signedSeconds >= minShowTimeSeconds && signedSeconds <= maxShowTimeSeconds
                            ? signedSeconds
                            : defaultShowTimeSeconds;
    return s;
}

} // namespace tintwell
