// Writes a fuzz target's seeds of its own making into the directory given: for the lexer
// target the options panel's samples (scripts/fuzz adds real code and the tests' sources), for
// the settings target stored settings as the tray program writes them and as older or damaged
// stores hold them.
#include "SettingsInput.h"
#include "core/Style.h"
#include "core/Themes.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tintwell;
using tintwell::fuzz::SettingsInput;

bool writeSeed(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    std::cerr << "fuzz_seeds: cannot write " << path << "\n";
    return false;
}

bool writeLexerSeeds(const std::string& dir) {
    return writeSeed(dir + "/sample-cpp", cppSample) &&
           writeSeed(dir + "/sample-delphi", delphiSample);
}

SettingsInput stored(const settings::Settings& settings) {
    SettingsInput input;
    const SettingsBytes main = encodeSettings(settings);
    input.mainValue.assign(main.begin(), main.end());
    for (const auto& [name, value] : settings::encodeTypedSettings(settings))
        input.typed[name] = value;
    return input;
}

std::vector<std::pair<std::string, SettingsInput>> settingsSeeds() {
    using namespace tintwell::settings;
    std::vector<std::pair<std::string, SettingsInput>> seeds;
    seeds.emplace_back("defaults", stored(Settings{}));

    // Every setting away from its default, the formats of a theme.
    Settings changed;
    changed.options.theme = *findTheme("dark");
    applyTheme(changed.style, changed.options.theme);
    changed.options.offerHtmlFormat = false;
    changed.options.plainText = PlainText::SourceText;
    changed.options.hotKey = static_cast<HotKeyCode>('H' | (hotKeyControl | hotKeyExtended) << 8);
    changed.options.imageHotKey = static_cast<HotKeyCode>('I' | hotKeyAlt << 8);
    changed.options.imageAtOneX = true;
    changed.options.feedback = FeedbackKind::ShowFormattedText;
    changed.options.timedShow = 0;
    changed.options.showTimeSeconds = maxShowTimeSeconds;
    changed.automaticLanguage = false;
    changed.language = Language::Delphi;
    changed.style.look.fontName = "Lucida Console";
    changed.style.look.halfPoints = maxHalfPoints;
    changed.style.look.lineNumbers = true;
    changed.style.look.tabWidth = maxTabWidth;
    seeds.emplace_back("changed", stored(changed));

    // A store of the first version: the 55-byte value alone, with bytes after it.
    SettingsInput first = stored(Settings{});
    first.typed.clear();
    first.mainValue.insert(first.mainValue.end(), {0xDE, 0xAD});
    first.automaticByDefault = true;
    seeds.emplace_back("first-version", first);

    // A store of the versions that kept the theme by number only.
    SettingsInput numbered = stored(changed);
    numbered.typed.erase(themeNameValue);
    seeds.emplace_back("theme-number", numbered);

    // Damage: a value cut short, typed values of the wrong type and out of range.
    SettingsInput damaged = stored(changed);
    damaged.mainValue.pop_back();
    damaged.typed[themeValue] = textValue("2");
    damaged.typed[themeNameValue] = textValue("sepia");
    damaged.typed[sizeValue] = numberValue(maxHalfPoints + 1);
    damaged.typed[fontValue] = StoredValue{ValueType::Binary, {'A', 'r', 'i', 'a', 'l', 0}};
    damaged.typed[hotKeyValue] = numberValue(0x1043);
    damaged.typed[backgroundValue] = numberValue(noBackground);
    seeds.emplace_back("damaged", damaged);
    return seeds;
}

bool writeSettingsSeeds(const std::string& dir) {
    for (const auto& [name, input] : settingsSeeds()) {
        const std::vector<std::uint8_t> bytes = fuzz::writeSettingsInput(input);
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!writeSeed(dir + "/settings-" + name, view)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string target = argc == 3 ? argv[1] : "";
    if (target != "lexer" && target != "settings") {
        std::cerr << "usage: fuzz_seeds lexer|settings DIRECTORY\n";
        return 2;
    }
    const std::string dir = argv[2];
    return (target == "lexer" ? writeLexerSeeds(dir) : writeSettingsSeeds(dir)) ? 0 : 1;
}
