// Reads the stored settings from arbitrary bytes, the 55-byte value and the typed values beside
// it (SettingsInput.h lays them out), and checks what the tray program relies on for any value
// a registry may hold: a value is either refused whole or taken exactly as stored, with every
// field in its range, and what is taken is written back unchanged; a typed value out of its
// range falls back alone, and each row reads and writes only its own setting; whatever is
// read, written again, reads back the same.
#include "SettingsInput.h"
#include "settings/SettingRows.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tintwell;
using namespace tintwell::settings;

void check(bool condition) {
    if (!condition) std::abort();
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

bool mainFieldsInRange(const Settings& s) {
    const FormatTable& formats = s.style.formats;
    const Options& o = s.options;
    return std::all_of(formats.begin(), formats.end(), formatInRange) &&
           (s.language == Language::Cpp || s.language == Language::Delphi) &&
           static_cast<std::uint8_t>(o.feedback) <=
               static_cast<std::uint8_t>(FeedbackKind::ShowFormattedText) &&
           isFlag(o.timedShow) && o.showTimeSeconds >= minShowTimeSeconds &&
           o.showTimeSeconds <= maxShowTimeSeconds;
}

void checkMainValue(std::span<const std::uint8_t> value) {
    const auto decoded = decodeSettings(value);
    if (!decoded) return;
    check(value.size() >= settingsValueSize);
    const SettingsBytes encoded = encodeSettings(*decoded);
    const auto again = decodeSettings(encoded);
    check(again && *again == *decoded);
    // Nothing is mended on the way in: a value with a field out of its range is refused, so
    // one that is taken is in range and written back as it was stored.
    check(mainFieldsInRange(*decoded));
    check(std::equal(encoded.begin(), encoded.end(), value.begin()));
    // The 55 bytes give their own fields only: the typed values stay the defaults'.
    check(encodeTypedSettings(*decoded) == encodeTypedSettings(Settings{}));
}

const TypedRow* rowOf(const std::string& name) {
    for (const TypedRow& row : typedRows())
        if (name == row.name) return &row;
    return nullptr;
}

bool hotKeyInRange(HotKeyCode code) {
    const auto key = static_cast<std::uint8_t>(code & 0xFF);
    const auto modifiers = static_cast<std::uint8_t>(code >> 8);
    const auto known = hotKeyShift | hotKeyControl | hotKeyAlt | hotKeyExtended;
    return code == noHotKey || (key != 0 && (modifiers & ~known) == 0);
}

bool typedInRange(const Settings& s) {
    const Look& look = s.style.look;
    const Options& o = s.options;
    const std::string& font = look.fontName;
    return static_cast<std::uint8_t>(o.plainText) <= 2 && hotKeyInRange(o.hotKey) &&
           hotKeyInRange(o.imageHotKey) && o.theme < themeCount && !font.empty() &&
           font.size() <= maxFontNameLength && font.find('\0') == std::string::npos &&
           look.halfPoints >= minHalfPoints && look.halfPoints <= maxHalfPoints &&
           (!look.background || (*look.background & 0xFF000000) == 0) && look.tabWidth >= 0 &&
           look.tabWidth <= maxTabWidth;
}

void checkTypedValues(const tintwell::fuzz::SettingsInput& input) {
    Settings base;
    base.automaticLanguage = input.automaticByDefault;
    const Settings decoded = decodeTypedSettings(tintwell::fuzz::lookupIn(input.typed), base);
    check(typedInRange(decoded));
    // The typed values give no field of the 55 bytes.
    check(encodeSettings(decoded) == encodeSettings(base));

    // Each row reads from its own value alone: read one value at a time, in the rows' order,
    // each that can be used makes up, with the others, the settings of all.
    for (const auto& [name, value] : input.typed)
        check(rowOf(name) != nullptr);
    Settings pieced = base;
    for (const TypedRow& row : typedRows()) {
        const auto found = input.typed.find(row.name);
        if (found == input.typed.end()) continue;
        const std::map<std::string, StoredValue> one{*found};
        std::vector<std::string> unusable;
        const Settings alone = decodeTypedSettings(tintwell::fuzz::lookupIn(one), base, &unusable);
        check(unusable.empty() || unusable == std::vector<std::string>{row.name});
        if (unusable.empty()) row.copy(pieced, alone);
    }
    check(pieced == decoded);

    // Every setting is written, once, under a name it is read by; the opposite default for a
    // missing Automatic value shows that one is written too.
    std::map<std::string, StoredValue> written;
    for (auto& [name, value] : encodeTypedSettings(decoded)) {
        check(rowOf(name) != nullptr);
        check(written.emplace(name, std::move(value)).second);
    }
    Settings otherBase = base;
    otherBase.automaticLanguage = !input.automaticByDefault;
    const Settings again = decodeTypedSettings(tintwell::fuzz::lookupIn(written), otherBase);
    check(again == decoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = tintwell::fuzz::readSettingsInput(std::span(data, size));
    checkMainValue(input.mainValue);
    checkTypedValues(input);
    return 0;
}
