// Reads the stored settings from arbitrary bytes, the 55-byte value and the typed values beside
// it (SettingsInput.h lays them out), and checks what the tray program relies on for any value
// a registry may hold: a value is either refused whole or taken exactly as stored, with every
// field in its range, and what is taken is written back unchanged; a typed value out of its
// range falls back alone; whatever is read, written again, reads back the same.
#include "SettingsInput.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using namespace tintwell;
using namespace tintwell::settings;

void check(bool condition) {
    if (!condition) std::abort();
}

bool sameSnapshot(const SettingsSnapshot& a, const SettingsSnapshot& b) {
    return a.formats == b.formats && a.language == b.language && a.feedback == b.feedback &&
           a.timedShow == b.timedShow && a.showTimeSeconds == b.showTimeSeconds;
}

bool isFlag(std::uint8_t byte) {
    return byte <= 1;
}

bool formatInRange(const ElementFormat& f) {
    const auto color = static_cast<std::uint32_t>(f.color);
    const bool rgb = (color & 0xFF000000u) == 0;
    // A system colour keeps its index in the low byte.
    const bool system = (color & 0xFFFFFF00u) == static_cast<std::uint32_t>(systemColorFlag);
    return isFlag(f.bold) && isFlag(f.italic) && isFlag(f.underline) && f.reserved == 0 &&
           (rgb || system);
}

bool snapshotInRange(const SettingsSnapshot& s) {
    const FormatTable formats = formatsFromBytes(s.formats);
    return std::all_of(formats.begin(), formats.end(), formatInRange) &&
           (s.language == Language::Cpp || s.language == Language::Delphi) &&
           static_cast<std::uint8_t>(s.feedback) <=
               static_cast<std::uint8_t>(FeedbackKind::ShowFormattedText) &&
           isFlag(s.timedShow) && s.showTimeSeconds >= minShowTimeSeconds &&
           s.showTimeSeconds <= maxShowTimeSeconds;
}

void checkMainValue(std::span<const std::uint8_t> value) {
    const auto decoded = decodeSettings(value);
    if (!decoded) return;
    check(value.size() >= settingsValueSize);
    const SettingsBytes encoded = encodeSettings(*decoded);
    const auto again = decodeSettings(encoded);
    check(again && sameSnapshot(*again, *decoded));
    // Nothing is mended on the way in: a value with a field out of its range is refused, so
    // one that is taken is in range and written back as it was stored.
    check(snapshotInRange(*decoded));
    check(std::equal(encoded.begin(), encoded.end(), value.begin()));
}

// Each typed setting with the value that holds it, and how to copy that setting alone.
struct TypedField {
    const char* name;
    void (*copy)(TypedSettings& to, const TypedSettings& from);
};

// clang-format off
const TypedField typedFields[] = {
    {offerHtmlValue, [](TypedSettings& to, const TypedSettings& from) { to.offerHtmlFormat = from.offerHtmlFormat; }},
    {plainTextValue, [](TypedSettings& to, const TypedSettings& from) { to.plainText = from.plainText; }},
    {hotKeyValue, [](TypedSettings& to, const TypedSettings& from) { to.hotKey = from.hotKey; }},
    {imageHotKeyValue, [](TypedSettings& to, const TypedSettings& from) { to.imageHotKey = from.imageHotKey; }},
    {imageAtOneXValue, [](TypedSettings& to, const TypedSettings& from) { to.imageAtOneX = from.imageAtOneX; }},
    {automaticValue, [](TypedSettings& to, const TypedSettings& from) { to.automaticLanguage = from.automaticLanguage; }},
    {themeValue, [](TypedSettings& to, const TypedSettings& from) { to.theme = from.theme; }},
    {fontValue, [](TypedSettings& to, const TypedSettings& from) { to.look.fontName = from.look.fontName; }},
    {sizeValue, [](TypedSettings& to, const TypedSettings& from) { to.look.halfPoints = from.look.halfPoints; }},
    {backgroundValue, [](TypedSettings& to, const TypedSettings& from) { to.look.background = from.look.background; }},
    {lineNumbersValue, [](TypedSettings& to, const TypedSettings& from) { to.look.lineNumbers = from.look.lineNumbers; }},
    {tabWidthValue, [](TypedSettings& to, const TypedSettings& from) { to.look.tabWidth = from.look.tabWidth; }},
};
// clang-format on

const TypedField* fieldOf(const std::string& name) {
    for (const TypedField& field : typedFields)
        if (name == field.name) return &field;
    return nullptr;
}

bool hotKeyInRange(HotKeyCode code) {
    const auto key = static_cast<std::uint8_t>(code & 0xFF);
    const auto modifiers = static_cast<std::uint8_t>(code >> 8);
    const auto known = hotKeyShift | hotKeyControl | hotKeyAlt | hotKeyExtended;
    return code == noHotKey || (key != 0 && (modifiers & ~known) == 0);
}

bool typedInRange(const TypedSettings& s) {
    const std::string& font = s.look.fontName;
    return static_cast<std::uint8_t>(s.plainText) <= 1 && hotKeyInRange(s.hotKey) &&
           hotKeyInRange(s.imageHotKey) && static_cast<std::uint8_t>(s.theme) <= 2 &&
           !font.empty() && font.size() <= maxFontNameLength &&
           font.find('\0') == std::string::npos && s.look.halfPoints >= minHalfPoints &&
           s.look.halfPoints <= maxHalfPoints &&
           (!s.look.background || (*s.look.background & 0xFF000000) == 0) && s.look.tabWidth >= 0 &&
           s.look.tabWidth <= maxTabWidth;
}

void checkTypedValues(const tintwell::fuzz::SettingsInput& input) {
    const TypedSettings decoded =
        decodeTypedSettings(tintwell::fuzz::lookupIn(input.typed), input.automaticByDefault);
    check(typedInRange(decoded));

    // Each setting reads from its own value alone: read one value at a time over the
    // settings of none, they make up the settings of all.
    const std::map<std::string, StoredValue> none;
    TypedSettings pieced =
        decodeTypedSettings(tintwell::fuzz::lookupIn(none), input.automaticByDefault);
    for (const auto& [name, value] : input.typed) {
        const std::map<std::string, StoredValue> one{{name, value}};
        const TypedField* field = fieldOf(name);
        check(field != nullptr);
        field->copy(pieced,
                    decodeTypedSettings(tintwell::fuzz::lookupIn(one), input.automaticByDefault));
    }
    check(pieced == decoded);

    // Every setting is written, once, under a name it is read by; the opposite default for a
    // missing Automatic value shows that one is written too.
    std::map<std::string, StoredValue> written;
    for (auto& [name, value] : encodeTypedSettings(decoded)) {
        check(fieldOf(name) != nullptr);
        check(written.emplace(name, std::move(value)).second);
    }
    check(written.size() == std::size(typedFields));
    const TypedSettings again =
        decodeTypedSettings(tintwell::fuzz::lookupIn(written), !input.automaticByDefault);
    check(again == decoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = tintwell::fuzz::readSettingsInput(std::span(data, size));
    checkMainValue(input.mainValue);
    checkTypedValues(input);
    return 0;
}
