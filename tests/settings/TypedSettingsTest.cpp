// The typed settings beside the 55-byte value: each read on its own, a bad value giving only
// its own default.
#include "settings/TypedSettings.h"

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

void PrintTo(const StoredValue& value, std::ostream* os) {
    *os << "type " << static_cast<int>(value.type) << " bytes";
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

} // namespace
} // namespace tintwell::settings
