#include "TypedSettings.h"

#include "SettingsNames.h"

namespace tintwell::settings {
namespace {

// Reads the values one by one: each that is there is parsed, and one that does not parse is
// noted and gives the fallback.
class Reader {
public:
    Reader(const ValueLookup& lookup, std::vector<std::string>* unusable)
        : lookup_(lookup), unusable_(unusable) {}

    template <class T, class Parse> T Read(const char* name, Parse parse, T fallback) const {
        const std::optional<StoredValue> value = lookup_(name);
        if (!value) return fallback;
        if (const std::optional<T> parsed = parse(*value)) return *parsed;
        if (unusable_) unusable_->emplace_back(name);
        return fallback;
    }

    std::uint32_t Number(const char* name, std::uint32_t min, std::uint32_t max,
                         std::uint32_t fallback) const {
        return Read(
            name, [&](const StoredValue& v) { return numberIn(v, min, max); }, fallback);
    }

    bool Flag(const char* name, bool fallback) const {
        return Number(name, 0, 1, fallback ? 1 : 0) == 1;
    }

private:
    static std::optional<std::uint32_t> numberIn(const StoredValue& value, std::uint32_t min,
                                                 std::uint32_t max) {
        const auto number = numberOf(value);
        if (number && *number >= min && *number <= max) return number;
        return std::nullopt;
    }

    const ValueLookup& lookup_;
    std::vector<std::string>* unusable_;
};

std::optional<HotKeyCode> hotKeyOf(const StoredValue& value) {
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

std::optional<std::string> fontOf(const StoredValue& value) {
    auto name = textOf(value);
    if (!name || name->empty() || name->size() > maxFontNameLength) return std::nullopt;
    return name;
}

// 0x00BBGGRR, or noBackground.
std::optional<std::uint32_t> backgroundOf(const StoredValue& value) {
    const auto number = numberOf(value);
    if (!number || (*number > 0xFFFFFF && *number != noBackground)) return std::nullopt;
    return number;
}

std::uint32_t backgroundNumber(const std::optional<TColor>& background) {
    return background ? static_cast<std::uint32_t>(*background) : noBackground;
}

} // namespace

TypedSettings decodeTypedSettings(const ValueLookup& lookup, bool automaticByDefault,
                                  std::vector<std::string>* unusable) {
    const Reader read(lookup, unusable);
    TypedSettings s;
    s.offerHtmlFormat = read.Flag(offerHtmlValue, true);
    s.plainText = static_cast<PlainText>(read.Number(plainTextValue, 0, 1, 0));
    s.hotKey = read.Read(hotKeyValue, hotKeyOf, defaultHotKey);
    s.imageHotKey = read.Read(imageHotKeyValue, hotKeyOf, noHotKey);
    s.imageAtOneX = read.Flag(imageAtOneXValue, false);
    s.automaticLanguage = read.Flag(automaticValue, automaticByDefault);
    s.theme = static_cast<Theme>(read.Number(themeValue, 0, 2, 0));
    s.look.fontName = read.Read(fontValue, fontOf, defaultLook.fontName);
    s.look.halfPoints =
        static_cast<int>(read.Number(sizeValue, minHalfPoints, maxHalfPoints,
                                     static_cast<std::uint32_t>(defaultLook.halfPoints)));
    const std::uint32_t background =
        read.Read(backgroundValue, backgroundOf, backgroundNumber(defaultLook.background));
    if (background == noBackground)
        s.look.background.reset();
    else
        s.look.background = static_cast<TColor>(background);
    s.look.lineNumbers = read.Flag(lineNumbersValue, defaultLook.lineNumbers);
    s.look.tabWidth = static_cast<int>(read.Number(
        tabWidthValue, 0, maxTabWidth, static_cast<std::uint32_t>(defaultLook.tabWidth)));
    return s;
}

std::vector<std::pair<const char*, StoredValue>> encodeTypedSettings(const TypedSettings& s) {
    const std::uint32_t background =
        s.look.background ? ResolveColor(*s.look.background) : noBackground;
    return {
        {offerHtmlValue, numberValue(s.offerHtmlFormat ? 1 : 0)},
        {plainTextValue, numberValue(static_cast<std::uint32_t>(s.plainText))},
        {hotKeyValue, numberValue(s.hotKey)},
        {automaticValue, numberValue(s.automaticLanguage ? 1 : 0)},
        {themeValue, numberValue(static_cast<std::uint32_t>(s.theme))},
        {fontValue, textValue(s.look.fontName)},
        {sizeValue, numberValue(static_cast<std::uint32_t>(s.look.halfPoints))},
        {backgroundValue, numberValue(background)},
        {lineNumbersValue, numberValue(s.look.lineNumbers ? 1 : 0)},
        {tabWidthValue, numberValue(static_cast<std::uint32_t>(s.look.tabWidth))},
        {imageHotKeyValue, numberValue(s.imageHotKey)},
        {imageAtOneXValue, numberValue(s.imageAtOneX ? 1 : 0)},
    };
}

} // namespace tintwell::settings
