#include "SettingsValue.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr std::size_t languageOffset = formatsByteCount;
constexpr std::size_t feedbackOffset = languageOffset + 1;
constexpr std::size_t timedShowOffset = feedbackOffset + 1;
constexpr std::size_t showTimeOffset = timedShowOffset + 1;

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return number;
}

// Each record's attribute bytes 0 or 1, its reserved byte 0 and its colour one that means
// something.
bool usableFormats(const FormatsBytes& formats) {
    for (std::size_t record = 0; record < formatsByteCount; record += sizeof(ElementFormat)) {
        const auto* r = &formats[record];
        if (r[0] > 1 || r[1] > 1 || r[2] > 1 || r[3] != 0) return false;
        const auto color = static_cast<TColor>(littleEndian32({r + 4, 4}));
        if (!isUsableColor(color)) return false;
    }
    return true;
}

} // namespace

SettingsBytes encodeSettings(const SettingsSnapshot& s) {
    SettingsBytes out{};
    std::copy(s.formats.begin(), s.formats.end(), out.begin());
    out[languageOffset] = static_cast<std::uint8_t>(s.language);
    out[feedbackOffset] = static_cast<std::uint8_t>(s.feedback);
    out[timedShowOffset] = s.timedShow;
    const auto seconds = static_cast<std::uint32_t>(s.showTimeSeconds);
    for (std::size_t i = 0; i < 4; ++i)
        out[showTimeOffset + i] = static_cast<std::uint8_t>(seconds >> (8 * i));
    return out;
}

bool isUsableColor(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0) return true;
    const auto system = static_cast<std::uint32_t>(systemColorFlag);
    return (bits & 0xFFFFFF00u) == system && (bits & 0xFFu) <= lastSystemColorIndex;
}

std::optional<SettingsSnapshot> decodeSettings(std::span<const std::uint8_t> value) {
    if (value.size() < settingsValueSize) return std::nullopt;
    SettingsSnapshot s{};
    std::copy_n(value.begin(), formatsByteCount, s.formats.begin());
    if (!usableFormats(s.formats)) return std::nullopt;

    const std::uint8_t language = value[languageOffset];
    const std::uint8_t feedback = value[feedbackOffset];
    const std::uint8_t timed = value[timedShowOffset];
    const auto seconds = static_cast<std::int32_t>(littleEndian32(value.subspan(showTimeOffset)));
    if (language > 1 || feedback > 2 || timed > 1 || seconds < minShowTimeSeconds ||
        seconds > maxShowTimeSeconds)
        return std::nullopt;
    s.language = static_cast<Language>(language);
    s.feedback = static_cast<FeedbackKind>(feedback);
    s.timedShow = timed;
    s.showTimeSeconds = seconds;
    return s;
}

} // namespace tintwell
