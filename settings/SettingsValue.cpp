#include "SettingsValue.h"

#include "SettingRows.h"

#include <algorithm>

namespace tintwell {
namespace {

using settings::FieldRow;
using settings::memberAt;
using settings::Options;
using settings::Settings;

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return number;
}

struct FormatsField {
    static constexpr std::size_t size = formatsByteCount;
    static std::optional<FormatTable> parse(std::span<const std::uint8_t> bytes) {
        return decodeFormats(bytes.first<formatsByteCount>());
    }
    static void store(const FormatTable& formats, std::span<std::uint8_t> bytes) {
        const FormatsBytes raw = formatsBytes(formats);
        std::copy(raw.begin(), raw.end(), bytes.begin());
    }
};

// One byte from Min to Max.
template <class T, T Min, T Max> struct ByteField {
    static constexpr std::size_t size = 1;
    static std::optional<T> parse(std::span<const std::uint8_t> bytes) {
        if (bytes[0] < static_cast<std::uint8_t>(Min) || bytes[0] > static_cast<std::uint8_t>(Max))
            return std::nullopt;
        return static_cast<T>(bytes[0]);
    }
    static void store(T value, std::span<std::uint8_t> bytes) {
        bytes[0] = static_cast<std::uint8_t>(value);
    }
};

// A signed 32-bit number from Min to Max.
template <std::int32_t Min, std::int32_t Max> struct Int32Field {
    static constexpr std::size_t size = 4;
    static std::optional<std::int32_t> parse(std::span<const std::uint8_t> bytes) {
        const auto number = static_cast<std::int32_t>(littleEndian32(bytes));
        if (number < Min || number > Max) return std::nullopt;
        return number;
    }
    static void store(std::int32_t value, std::span<std::uint8_t> bytes) {
        const auto number = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    }
};

template <class Field, auto... Path> constexpr FieldRow field(const char* name) {
    return {name, Field::size,
            [](std::span<const std::uint8_t> bytes, Settings& into) {
                const auto parsed = Field::parse(bytes);
                if (parsed) memberAt<Path...>(into) = *parsed;
                return parsed.has_value();
            },
            [](const Settings& from, std::span<std::uint8_t> bytes) {
                Field::store(memberAt<Path...>(from), bytes);
            }};
}

constexpr FieldRow fieldTable[] = {
    field<FormatsField, &Settings::style, &Style::formats>("Formats"),
    field<ByteField<Language, firstLanguage, lastLanguage>, &Settings::language>("Language"),
    field<ByteField<FeedbackKind, FeedbackKind::NoFeedback, FeedbackKind::ShowFormattedText>,
          &Settings::options, &Options::feedback>("Feedback"),
    field<ByteField<std::uint8_t, 0, 1>, &Settings::options, &Options::timedShow>("TimedShow"),
    field<Int32Field<minShowTimeSeconds, maxShowTimeSeconds>, &Settings::options,
          &Options::showTimeSeconds>("ShowTimeSeconds"),
};

constexpr std::size_t fieldsSize() {
    std::size_t size = 0;
    for (const FieldRow& row : fieldTable)
        size += row.size;
    return size;
}
static_assert(fieldsSize() == settingsValueSize, "the fields make up the 55 bytes exactly");

} // namespace

namespace settings {

std::span<const FieldRow> fieldRows() {
    return fieldTable;
}

} // namespace settings

bool isUsableColor(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0) return true;
    const auto system = static_cast<std::uint32_t>(systemColorFlag);
    return (bits & 0xFFFFFF00u) == system && (bits & 0xFFu) <= lastSystemColorIndex;
}

std::optional<FormatTable> decodeFormats(std::span<const std::uint8_t, formatsByteCount> bytes) {
    for (std::size_t record = 0; record < formatsByteCount; record += sizeof(ElementFormat)) {
        const auto r = bytes.subspan(record);
        if (r[0] > 1 || r[1] > 1 || r[2] > 1 || r[3] != 0) return std::nullopt;
        if (!isUsableColor(static_cast<TColor>(littleEndian32(r.subspan(4))))) return std::nullopt;
    }
    return formatsFromBytes(bytes);
}

SettingsBytes encodeSettings(const Settings& settings) {
    SettingsBytes out{};
    std::size_t offset = 0;
    for (const FieldRow& row : fieldTable) {
        row.write(settings, std::span(out).subspan(offset, row.size));
        offset += row.size;
    }
    return out;
}

std::optional<Settings> decodeSettings(std::span<const std::uint8_t> value, const Settings& base) {
    if (value.size() < settingsValueSize) return std::nullopt;
    Settings settings = base;
    std::size_t offset = 0;
    for (const FieldRow& row : fieldTable) {
        if (!row.read(value.subspan(offset, row.size), settings)) return std::nullopt;
        offset += row.size;
    }
    return settings;
}

} // namespace tintwell
