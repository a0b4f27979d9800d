// The typed settings beside the 55-byte value: each read on its own, a bad value giving only
// its own default.
#include "settings/TypedSettings.h"

#include "settings/ImportedThemes.h"
#include "settings/SettingRows.h"
#include "settings/SettingsNames.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tintwell::settings {
namespace {

using Values = std::map<std::string, StoredValue>;

} // namespace

// GoogleTest finds this function by argument-dependent lookup. That lookup does not look into an
// unnamed namespace, so the function stands between the two unnamed ones. Moved into either, a
// failed comparison would no longer print its values this way.
void PrintTo(const StoredValue& value, std::ostream* os) {
    *os << "type " << static_cast<int>(value.type) << " bytes";
    // The cast matters: a std::uint8_t put into a stream is written as a character, not as a
    // number.
    for (std::uint8_t b : value.bytes)
        *os << ' ' << static_cast<int>(b);
}

namespace {

ValueLookup lookupIn(const Values& values) {
    return [&values](const char* name) -> std::optional<StoredValue> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

Settings decode(const Values& values, bool automaticByDefault = true,
                std::vector<std::string>* unusable = nullptr) {
    Settings base;
    base.automaticLanguage = automaticByDefault;
    return decodeTypedSettings(lookupIn(values), base, unusable);
}

Values encoded(const Settings& s) {
    Values values;
    for (const auto& [name, value] : encodeTypedSettings(s))
        values.emplace(name, value);
    return values;
}

using Bytes = std::vector<std::uint8_t>;

// Two themes as files of the user's editors give them: one with a page and its own colours,
// one of an IDE, with system colours and the reader's page.
std::vector<ImportedTheme> importedPair() {
    ImportedTheme night{"Night", defaultFormats, TColor{0x202020}, true};
    night.formats[0] = {0, 1, 1, 0, TColor{0xE0E0E0}};
    ImportedTheme ide{"Classic IDE", defaultFormats, std::nullopt, false};
    ide.formats[3].color = static_cast<TColor>(0x80000005u); // the window colour
    ide.formats[4].color = clBtnFace;
    return {night, ide};
}

ImportedTheme named(std::string name) {
    return {std::move(name), defaultFormats, std::nullopt, false};
}

// `count` themes of distinct names.
std::vector<ImportedTheme> manyThemes(std::size_t count) {
    std::vector<ImportedTheme> themes;
    for (std::size_t i = 1; i <= count; ++i)
        themes.push_back(named("Theme " + std::to_string(i)));
    return themes;
}

StoredValue binary(Bytes bytes) {
    return {ValueType::Binary, std::move(bytes)};
}

// The stored list with `change` made to its bytes.
template <class Change> StoredValue importedWith(std::vector<ImportedTheme> themes, Change change) {
    Bytes bytes = encodeImportedThemes(themes);
    change(bytes);
    return binary(std::move(bytes));
}

// Every typed setting away from its default.
Settings changed() {
    Settings s;
    s.options.offerHtmlFormat = false;
    s.options.plainText = PlainText::MarkdownBlock;
    s.options.hotKey = static_cast<HotKeyCode>('K' | (hotKeyControl | hotKeyExtended) << 8);
    s.automaticLanguage = false;
    s.options.theme = *findTheme("dark");
    s.style.look = {"Liberation Mono", 29, TColor{0x332211}, true, 4};
    s.options.imageHotKey = static_cast<HotKeyCode>('I' | (hotKeyControl | hotKeyAlt) << 8);
    s.options.imageAtOneX = true;
    s.options.importedThemes = importedPair();
    s.options.importedTheme = "Night";
    return s;
}

TEST(TypedSettings, NoValuesGiveTheDefaultsAndAutomaticAsTheCallerSays) {
    EXPECT_EQ(decode({}), Settings{});
    EXPECT_EQ(decode({}).options.hotKey, static_cast<HotKeyCode>(0x0743)); // Ctrl+Alt+Shift+C
    EXPECT_EQ(decode({}).style.look, defaultLook);
    EXPECT_EQ(decode({}).options.imageHotKey, noHotKey);
    EXPECT_FALSE(decode({}).options.imageAtOneX);
    EXPECT_FALSE(decode({}, false).automaticLanguage);
}

TEST(TypedSettings, WrittenValuesAreReadBackAsTheyWere) {
    for (const Settings& s : {Settings{}, changed()})
        EXPECT_EQ(decode(encoded(s), !s.automaticLanguage), s);
    // The stored types: text for the font, 32-bit numbers for the rest.
    const Values values = encoded(changed());
    EXPECT_EQ(values.at(fontValue), textValue("Liberation Mono"));
    EXPECT_EQ(values.at(backgroundValue), numberValue(0x332211));
    EXPECT_EQ(values.at(themeNameValue), textValue("dark"));
    EXPECT_EQ(encoded(Settings{}).at(backgroundValue), numberValue(noBackground));
    EXPECT_EQ(values.size(), typedRows().size()) << "one value per row";
}

TEST(TypedSettings, ABadValueGivesItsOwnDefaultAndLeavesTheOthers) {
    const StoredValue asText = textValue("1");
    const StoredValue shortNumber{ValueType::Number, {1, 0}};
    struct Case {
        const char* name;
        StoredValue value;
    };
    const Case cases[] = {
        {offerHtmlValue, numberValue(2)},
        {offerHtmlValue, asText},
        {plainTextValue, numberValue(3)},
        {plainTextValue, shortNumber},
        {hotKeyValue, numberValue(0x10043)}, // above 16 bits
        {hotKeyValue, numberValue(0x1043)},  // an unknown modifier flag
        {hotKeyValue, numberValue(0x0700)},  // modifiers without a key
        {automaticValue, numberValue(0xFFFFFFFF)},
        {fontValue, numberValue(1)},
        {fontValue, textValue("")},
        {fontValue, textValue(std::string(32, 'M'))},
        {sizeValue, numberValue(11)},
        {sizeValue, numberValue(145)},
        {sizeValue, textValue("20")},
        {backgroundValue, numberValue(0x1000000)},
        {backgroundValue, StoredValue{ValueType::Binary, {0, 0, 0, 0}}},
        {backgroundValue, numberValue(0xFFFFFFFE)},
        {lineNumbersValue, numberValue(2)},
        {tabWidthValue, numberValue(17)},
        {imageHotKeyValue, numberValue(0x2000)}, // a modifier without a key
        {imageHotKeyValue, textValue("I")},
        {imageAtOneXValue, numberValue(2)},
        // The imported themes are read whole or not at all. A record starts with the name's
        // length; "Night" has 5 bytes, so its formats start at 7, its background at 55.
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[0] = 2; })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b.pop_back(); })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b.push_back(0); })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[7] = 2; })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[10] = 1; })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[58] = 1; })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[59] = 2; })},
        {importedThemesValue, importedWith(importedPair(), [](Bytes& b) { b[1] = 0; })},
        {importedThemesValue, importedWith({named("Night"), named("NIGHT")}, [](Bytes&) {})},
        {importedThemesValue, importedWith({named("Ni\tght")}, [](Bytes&) {})},
        {importedThemesValue, importedWith({named("Caf\xE9 noir")}, [](Bytes&) {})},
        {importedThemesValue, importedWith({named(std::string(101, 'N'))}, [](Bytes&) {})},
        {importedThemesValue, importedWith(manyThemes(maxImportedThemes + 1), [](Bytes&) {})},
        {importedThemesValue, binary({})},
        {importedThemesValue, textValue("Night")},
        {importedThemeNameValue, numberValue(1)},
        {importedThemeNameValue, textValue("Ni\nght")},
        {importedThemeNameValue, textValue(std::string(101, 'N'))},
    };
    const Settings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values = encoded(changed());
        values[c.name] = c.value;
        std::vector<std::string> unusable;
        const Settings read = decode(values, defaults.automaticLanguage, &unusable);
        // Exactly one setting differs from the stored ones, it has its default, and it is
        // the one named unusable.
        Values expected = encoded(changed());
        expected[c.name] = encoded(defaults).at(c.name);
        EXPECT_EQ(encoded(read), expected);
        EXPECT_EQ(unusable, std::vector<std::string>{c.name});
    }
}

TEST(TypedSettings, PlainTextIsTheSourceUnlessAChoiceIsStored) {
    // A first start, and settings stored before the value existed, have no value.
    EXPECT_EQ(decode({}).options.plainText, PlainText::SourceText);
    const std::pair<std::uint32_t, PlainText> stored[] = {
        {0, PlainText::HtmlMarkup},
        {1, PlainText::SourceText},
        {2, PlainText::MarkdownBlock},
    };
    for (const auto& [number, choice] : stored) {
        EXPECT_EQ(decode({{plainTextValue, numberValue(number)}}).options.plainText, choice);
        Settings s;
        s.options.plainText = choice;
        EXPECT_EQ(encoded(s).at(plainTextValue), numberValue(number));
    }
}

TEST(TypedSettings, GoodAndMissingValuesAreNotUnusable) {
    for (const Values& values : {encoded(Settings{}), encoded(changed()), Values{}}) {
        std::vector<std::string> unusable;
        decode(values, true, &unusable);
        EXPECT_TRUE(unusable.empty()) << unusable.front();
    }
}

TEST(TypedSettings, TheLimitsOfEachRangeAreAccepted) {
    Values values;
    values[sizeValue] = numberValue(12);
    values[tabWidthValue] = numberValue(16);
    values[fontValue] = textValue(std::string(31, 'M'));
    values[backgroundValue] = numberValue(0xFFFFFF);
    values[hotKeyValue] = numberValue(noHotKey);
    const Settings read = decode(values);
    EXPECT_EQ(read.style.look.halfPoints, 12);
    EXPECT_EQ(read.style.look.tabWidth, 16);
    EXPECT_EQ(read.style.look.fontName.size(), 31u);
    EXPECT_EQ(read.style.look.background, TColor{0xFFFFFF});
    EXPECT_EQ(read.options.hotKey, noHotKey);
    values[sizeValue] = numberValue(144);
    EXPECT_EQ(decode(values).style.look.halfPoints, 144);
}

TEST(TypedSettings, TheThemeIsKeptByNameAndReadByTheNumberOfEarlierVersions) {
    const ThemeIndex light = *findTheme("light");
    const ThemeIndex dark = *findTheme("dark");
    struct Case {
        const char* name;
        Values values;
        ThemeIndex theme;
        std::vector<std::string> unusable;
    };
    const Case cases[] = {
        {"a name alone", {{themeNameValue, textValue("light")}}, light, {}},
        {"an earlier version's number alone", {{themeValue, numberValue(2)}}, dark, {}},
        {"the name over the number",
         {{themeNameValue, textValue("light")}, {themeValue, numberValue(2)}},
         light,
         {}},
        {"a name no theme has, over a number",
         {{themeNameValue, textValue("sepia")}, {themeValue, numberValue(2)}},
         dark,
         {themeNameValue}},
        {"a name no theme has",
         {{themeNameValue, textValue("sepia")}},
         defaultTheme,
         {themeNameValue}},
        {"a name in another case",
         {{themeNameValue, textValue("Dark")}},
         defaultTheme,
         {themeNameValue}},
        {"a name as a number", {{themeNameValue, numberValue(1)}}, defaultTheme, {themeNameValue}},
        {"a number no theme had", {{themeValue, numberValue(3)}}, defaultTheme, {themeValue}},
        {"a number as text", {{themeValue, textValue("2")}}, defaultTheme, {themeValue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> unusable;
        EXPECT_EQ(decode(c.values, true, &unusable).options.theme, c.theme);
        EXPECT_EQ(unusable, c.unusable);
    }
    // Written by name, and by number for the versions that read only that.
    for (ThemeIndex theme = 0; theme < themeCount; ++theme) {
        Settings s;
        s.options.theme = theme;
        const Values values = encoded(s);
        EXPECT_EQ(values.at(themeNameValue), textValue(themeTable[theme].name));
        // A theme those versions never had leaves their number alone.
        if (const auto number = themeTable[theme].storedNumber) {
            EXPECT_EQ(values.at(themeValue), numberValue(*number));
        } else {
            EXPECT_FALSE(values.contains(themeValue));
        }
        EXPECT_EQ(decode(values).options.theme, theme);
    }
}

TEST(ImportedThemes, AListIsKeptWholeInItsLayoutAndReadBackAsItWas) {
    // One record byte by byte: the layout, the name's length and bytes, the 48 bytes of the
    // formats, the background and the dark flag.
    ImportedTheme one = named("Ab");
    one.formats[1] = {1, 0, 1, 0, TColor{0x123456}};
    one.background = TColor{0x0A0B0C};
    one.dark = true;
    const FormatsBytes formats = formatsBytes(one.formats);
    Bytes expected{1, 2, 'A', 'b'};
    expected.insert(expected.end(), formats.begin(), formats.end());
    expected.insert(expected.end(), {0x0C, 0x0B, 0x0A, 0x00, 1});
    EXPECT_EQ(encodeImportedThemes({one}), expected);
    EXPECT_EQ(encodeImportedThemes({}), Bytes{1});

    ImportedTheme longest = named(std::string(49, 'N') + "\xC3\xA9"); // 51 bytes of UTF-8
    longest.name += longest.name.substr(0, 49);
    const std::vector<ImportedTheme> lists[] = {
        {}, {one}, importedPair(), manyThemes(maxImportedThemes), {longest}};
    ASSERT_EQ(longest.name.size(), maxImportedThemeNameBytes);
    for (const auto& themes : lists) {
        SCOPED_TRACE(themes.size());
        EXPECT_EQ(decodeImportedThemes(encodeImportedThemes(themes)), themes);
        // Through the settings' rows too, with the choice of one of them.
        Settings s;
        s.options.importedThemes = themes;
        s.options.importedTheme = themes.empty() ? "" : themes.back().name;
        EXPECT_EQ(decode(encoded(s)), s);
    }
}

TEST(ImportedThemes, SettingsWithoutThemCarryNoImportedThemeAndAChoiceStandsAlone) {
    // An earlier version's settings: the built-in theme by name, nothing imported.
    const Settings before = decode({{themeNameValue, textValue("light")}});
    EXPECT_EQ(before.options.theme, findTheme("light"));
    EXPECT_TRUE(before.options.importedTheme.empty());
    EXPECT_TRUE(before.options.importedThemes.empty());
    // The imported choice is read by its own name, beside the built-in one, whatever the list
    // holds: it never falls to another theme.
    std::vector<std::string> unusable;
    const Settings chosen = decode({{themeNameValue, textValue("dracula")},
                                    {importedThemeNameValue, textValue("Dracula (2)")}},
                                   true, &unusable);
    EXPECT_TRUE(unusable.empty());
    EXPECT_EQ(chosen.options.theme, findTheme("dracula"));
    EXPECT_EQ(chosen.options.importedTheme, "Dracula (2)");
    EXPECT_EQ(encoded(Settings{}).at(importedThemeNameValue), textValue(""));
}

TEST(ImportedThemes, ANameIsMadeValidAndApartFromEveryOtherThemesName) {
    const std::vector<ImportedTheme> imported = {named("Night"), named("Night (2)"),
                                                 named("Solar")};
    // Its é across the cut at 95 bytes, which leaves room for a number.
    const std::string cut = std::string(94, 'x') + "\xC3\xA9" + "yz";
    const struct {
        std::string wanted;
        std::string kept;
    } cases[] = {
        {"Forest", "Forest"},         {"Dracula", "Dracula (2)"}, // a built-in theme's caption
        {"one-dark", "one-dark (2)"},                             // a built-in theme's name
        {"DARK", "DARK (2)"},         {"night", "night (3)"},
        {"Solar (2)", "Solar (2)"},   {"  Tab\tand\r\nbreaks ", "Tab and  breaks"},
        {"Caf\xE9", "Caf\xC3\xA9"}, // Windows-1252
        {"", "Imported theme"},       {"\t", "Imported theme"},
        {cut, std::string(94, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        const std::string kept = importedThemeName(c.wanted, imported);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(isImportedThemeName(kept));
    }
}

} // namespace
} // namespace tintwell::settings
