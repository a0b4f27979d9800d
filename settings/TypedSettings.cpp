/*
 * Maps TypedSettings to and from named values without touching the registry itself. Reading goes
 * through the lookup the caller supplies, and writing returns a list of names and values for the
 * caller to store. The read helpers check type and range before a number is cast to an enum or
 * int, and put the setting's default in place of what fails. A new setting needs a line in both
 * directions, or it will not survive a restart.
 */
#include "TypedSettings.h"

#include "SettingsNames.h"

namespace tintwell::settings {
namespace {

// A number within min..max, or the default.
std::uint32_t numberIn(const ValueLookup& lookup, const char* name, std::uint32_t min,
                       std::uint32_t max, std::uint32_t fallback) {
    // Both bounds are inclusive, and a number outside them is replaced, not clamped: with 0 to 2
    // allowed and 0 as fallback, a stored 3 gives 0.
    const auto number = numberOf(lookup(name));
    return number && *number >= min && *number <= max ? *number : fallback;
}

// A stored 2 gives the fallback, not true.
bool flag(const ValueLookup& lookup, const char* name, bool fallback) {
    return numberIn(lookup, name, 0, 1, fallback ? 1 : 0) == 1;
}

HotKeyCode hotKeyOf(const ValueLookup& lookup, const char* name, HotKeyCode fallback) {
    const auto number = numberOf(lookup(name));
    if (!number || *number > 0xFFFF) return fallback;
    // Must come before the key test below, which would turn a hot key the user cleared back into
    // the fallback.
    if (*number == noHotKey) return noHotKey;
    // 0x0743 splits into key 0x43 ('C') and modifiers 7, Shift, Ctrl and Alt, and is accepted.
    // 0x0700 has no key and 0x1043 has an unknown modifier bit, so both give the fallback.
    const auto key = static_cast<std::uint8_t>(*number & 0xFF);
    const auto modifiers = static_cast<std::uint8_t>(*number >> 8);
    const bool knownModifiers =
        (modifiers & ~(hotKeyShift | hotKeyControl | hotKeyAlt | hotKeyExtended)) == 0;
    return key != 0 && knownModifiers ? static_cast<HotKeyCode>(*number) : fallback;
}

std::string fontOf(const ValueLookup& lookup) {
    // The length counts bytes without the NUL; a longer name is dropped whole, not cut, since a
    // cut name could match no font.
    const auto name = textOf(lookup(fontValue));
    return name && !name->empty() && name->size() <= maxFontNameLength ? *name
                                                                       : defaultLook.fontName;
}

std::optional<TColor> backgroundOf(const ValueLookup& lookup) {
    const auto number = numberOf(lookup(backgroundValue));
    if (!number || *number > 0xFFFFFF) return defaultLook.background;
    return static_cast<TColor>(*number);
}

} // namespace

TypedSettings decodeTypedSettings(const ValueLookup& lookup, bool automaticByDefault) {
    TypedSettings s;
    s.offerHtmlFormat = flag(lookup, offerHtmlValue, true);
    s.plainText = static_cast<PlainText>(numberIn(lookup, plainTextValue, 0, 1, 0));
    s.hotKey = hotKeyOf(lookup, hotKeyValue, defaultHotKey);
    s.imageHotKey = hotKeyOf(lookup, imageHotKeyValue, noHotKey);
    s.imageAtOneX = flag(lookup, imageAtOneXValue, false);
    s.automaticLanguage = flag(lookup, automaticValue, automaticByDefault);
    s.theme = static_cast<Theme>(numberIn(lookup, themeValue, 0, 2, 0));
    s.look.fontName = fontOf(lookup);
    s.look.halfPoints =
        static_cast<int>(numberIn(lookup, sizeValue, minHalfPoints, maxHalfPoints,
                                  static_cast<std::uint32_t>(defaultLook.halfPoints)));
    s.look.background = backgroundOf(lookup);
    s.look.lineNumbers = flag(lookup, lineNumbersValue, defaultLook.lineNumbers);
    s.look.tabWidth = static_cast<int>(numberIn(lookup, tabWidthValue, 0, maxTabWidth,
                                                static_cast<std::uint32_t>(defaultLook.tabWidth)));
    return s;
}

std::vector<std::pair<const char*, StoredValue>> encodeTypedSettings(const TypedSettings& s) {
    // An absent background is still written, as noBackground, so that a colour stored earlier does
    // not stay behind.
    const std::uint32_t background =
        s.look.background ? ResolveColor(*s.look.background) : noBackground;
    // The names point at string constants and the values own their bytes, so the list outlives
    // this call and `s`.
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
