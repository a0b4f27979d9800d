#include "TypedSettings.h"

#include "ImportedThemes.h"
#include "SettingRows.h"
#include "SettingsNames.h"

namespace tintwell::settings {
namespace {

// A number from Min to Max, as T.
template <class T, T Min, T Max> struct NumberValue {
    static std::optional<T> parse(const StoredValue& value) {
        const auto number = numberOf(value);
        if (!number || *number < static_cast<std::uint32_t>(Min) ||
            *number > static_cast<std::uint32_t>(Max))
            return std::nullopt;
        return static_cast<T>(*number);
    }
    static std::optional<StoredValue> store(T value) {
        return numberValue(static_cast<std::uint32_t>(value));
    }
};

using FlagValue = NumberValue<bool, false, true>;

struct HotKeyValue {
    static std::optional<HotKeyCode> parse(const StoredValue& value) {
        const auto number = numberOf(value);
        if (!number || *number > 0xFFFF) return std::nullopt;
        if (*number == noHotKey) return noHotKey;
        const auto key = static_cast<std::uint8_t>(*number & 0xFF);
        const auto modifiers = static_cast<std::uint8_t>(*number >> 8);
        const bool knownModifiers =
            (modifiers & ~(hotKeyShift | hotKeyControl | hotKeyAlt | hotKeyExtended)) == 0;
        if (key == 0 || !knownModifiers) return std::nullopt;
        return static_cast<HotKeyCode>(*number);
    }
    static std::optional<StoredValue> store(HotKeyCode code) { return numberValue(code); }
};

struct FontNameValue {
    static std::optional<std::string> parse(const StoredValue& value) {
        auto name = textOf(value);
        if (!name || name->empty() || name->size() > maxFontNameLength) return std::nullopt;
        return name;
    }
    static std::optional<StoredValue> store(const std::string& name) { return textValue(name); }
};

// 0x00BBGGRR, or noBackground; a system colour is stored as what it stands for now. Parsed
// in place, as a value of an optional colour confuses the compiler's warnings.
struct BackgroundValue {
    static bool parse(const StoredValue& value, std::optional<TColor>& background) {
        const auto number = numberOf(value);
        if (!number || (*number > 0xFFFFFF && *number != noBackground)) return false;
        background.reset();
        if (*number != noBackground) background = static_cast<TColor>(*number);
        return true;
    }
    static std::optional<StoredValue> store(const std::optional<TColor>& background) {
        return numberValue(background ? ResolveColor(*background) : noBackground);
    }
};

// A theme by its name, which stays when rows are added or removed.
struct ThemeNameValue {
    static std::optional<ThemeIndex> parse(const StoredValue& value) {
        const auto name = textOf(value);
        return name ? findTheme(*name) : std::nullopt;
    }
    static std::optional<StoredValue> store(ThemeIndex theme) {
        return textValue(themeTable[theme].name);
    }
};

// A theme by the number that versions before ThemeName stored, still written for their sake
// where the theme has one: a copy of such a version run on these settings then shows the
// theme chosen last here.
struct ThemeNumberValue {
    static std::optional<ThemeIndex> parse(const StoredValue& value) {
        const auto number = numberOf(value);
        return number ? themeOfStoredNumber(*number) : std::nullopt;
    }
    static std::optional<StoredValue> store(ThemeIndex theme) {
        const auto number = themeTable[theme].storedNumber;
        if (!number) return std::nullopt;
        return numberValue(*number);
    }
};

// The imported themes, whole.
struct ImportedThemesValue {
    static std::optional<std::vector<ImportedTheme>> parse(const StoredValue& value) {
        if (value.type != ValueType::Binary) return std::nullopt;
        return decodeImportedThemes(value.bytes);
    }
    static std::optional<StoredValue> store(const std::vector<ImportedTheme>& themes) {
        return StoredValue{ValueType::Binary, encodeImportedThemes(themes)};
    }
};

// The imported theme chosen, by its name, or none. Not looked up in the list, so that it reads
// from its own value alone: a name the list lacks chooses nothing there.
struct ImportedThemeNameValue {
    static std::optional<std::string> parse(const StoredValue& value) {
        auto name = textOf(value);
        if (!name || (!name->empty() && !isImportedThemeName(*name))) return std::nullopt;
        return name;
    }
    static std::optional<StoredValue> store(const std::string& name) { return textValue(name); }
};

// Sets `member` from a value it can use; false, `member` untouched, for one it cannot.
template <class Value, class T> bool parsed(const StoredValue& value, T& member) {
    if constexpr (requires { Value::parse(value, member); }) {
        return Value::parse(value, member);
    } else {
        auto parsed = Value::parse(value);
        if (parsed) member = std::move(*parsed);
        return parsed.has_value();
    }
}

template <class Value, auto... Path> constexpr TypedRow row(const char* name) {
    return {name,
            [](const StoredValue& value, Settings& into) {
                return parsed<Value>(value, memberAt<Path...>(into));
            },
            [](const Settings& from) { return Value::store(memberAt<Path...>(from)); },
            [](Settings& to, const Settings& from) {
                memberAt<Path...>(to) = memberAt<Path...>(from);
            }};
}

constexpr auto options = &Settings::options;
constexpr auto look = &Style::look;
constexpr auto style = &Settings::style;

const TypedRow typedTable[] = {
    row<FlagValue, options, &Options::offerHtmlFormat>(offerHtmlValue),
    row<NumberValue<PlainText, PlainText::HtmlMarkup, PlainText::MarkdownBlock>, options,
        &Options::plainText>(plainTextValue),
    row<HotKeyValue, options, &Options::hotKey>(hotKeyValue),
    row<FlagValue, &Settings::automaticLanguage>(automaticValue),
    // Before ThemeName, which wins where both are there.
    row<ThemeNumberValue, options, &Options::theme>(themeValue),
    row<ThemeNameValue, options, &Options::theme>(themeNameValue),
    row<FontNameValue, style, look, &Look::fontName>(fontValue),
    row<NumberValue<int, minHalfPoints, maxHalfPoints>, style, look, &Look::halfPoints>(sizeValue),
    row<BackgroundValue, style, look, &Look::background>(backgroundValue),
    row<FlagValue, style, look, &Look::lineNumbers>(lineNumbersValue),
    row<NumberValue<int, 0, maxTabWidth>, style, look, &Look::tabWidth>(tabWidthValue),
    row<HotKeyValue, options, &Options::imageHotKey>(imageHotKeyValue),
    row<FlagValue, options, &Options::imageAtOneX>(imageAtOneXValue),
    row<FlagValue, options, &Options::dedent>(dedentValue),
    row<FlagValue, options, &Options::imageFrame>(imageFrameValue),
    row<NumberValue<std::int32_t, 0, maxImagePadding>, options, &Options::imagePadding>(
        imagePaddingValue),
    row<ImportedThemesValue, options, &Options::importedThemes>(importedThemesValue),
    row<ImportedThemeNameValue, options, &Options::importedTheme>(importedThemeNameValue),
};

} // namespace

std::span<const TypedRow> typedRows() {
    return typedTable;
}

Settings decodeTypedSettings(const ValueLookup& lookup, Settings base,
                             std::vector<std::string>* unusable) {
    for (const TypedRow& row : typedTable) {
        const std::optional<StoredValue> value = lookup(row.name);
        if (value && !row.read(*value, base) && unusable) unusable->emplace_back(row.name);
    }
    return base;
}

std::vector<std::pair<const char*, StoredValue>> encodeTypedSettings(const Settings& settings) {
    std::vector<std::pair<const char*, StoredValue>> values;
    for (const TypedRow& row : typedTable)
        if (auto value = row.write(settings)) values.emplace_back(row.name, std::move(*value));
    return values;
}

} // namespace tintwell::settings
