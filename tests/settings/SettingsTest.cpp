// The one settings value against what is stored: every row takes its setting and gives it
// back, every member of the value has a row, and the reading of the whole store.
#include "settings/ImportedThemes.h"
#include "settings/SettingRows.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tintwell::settings {

void PrintTo(const StoredValue& value, std::ostream* os);

namespace {

using Values = std::map<std::string, StoredValue>;
using Bytes = std::vector<std::uint8_t>;

ValueLookup lookupIn(const Values& values) {
    return [&values](const char* name) -> std::optional<StoredValue> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// A theme as a file of the user's editor gives it.
ImportedTheme nightTheme() {
    ImportedTheme night{"Night", defaultFormats, TColor{0x202020}, true};
    night.formats[0].color = TColor{0xE0E0E0};
    return night;
}

// For each typed value, one its row takes that is not the default's.
const Values changedValues = {
    {offerHtmlValue, numberValue(0)},
    {plainTextValue, numberValue(2)},
    {hotKeyValue, numberValue('K' | (hotKeyControl | hotKeyExtended) << 8)},
    {automaticValue, numberValue(0)},
    {themeValue, numberValue(1)},
    {themeNameValue, textValue("dark")},
    {fontValue, textValue("Liberation Mono")},
    {sizeValue, numberValue(29)},
    {backgroundValue, numberValue(0x332211)},
    {lineNumbersValue, numberValue(1)},
    {tabWidthValue, numberValue(4)},
    {imageHotKeyValue, numberValue('I' | hotKeyAlt << 8)},
    {imageAtOneXValue, numberValue(1)},
    {dedentValue, numberValue(1)},
    {imageFrameValue, numberValue(1)},
    {imagePaddingValue, numberValue(5)},
    {importedThemesValue, {ValueType::Binary, encodeImportedThemes({nightTheme()})}},
    {importedThemeNameValue, textValue("Night")},
};

// The 55-byte value with every field away from its default: Normal bold in an RGB colour,
// Delphi, no feedback, until closed, 300 seconds.
Bytes changedMainValue() {
    const SettingsBytes defaults = encodeSettings(Settings{});
    Bytes value(defaults.begin(), defaults.end());
    value[0] = 1;
    value[4] = 0x56;
    value[5] = 0x34;
    value[6] = 0x12;
    value[7] = 0x00;
    value[48] = 1;
    value[49] = 0;
    value[50] = 0;
    value[51] = 0x2C;
    value[52] = 0x01;
    return value;
}

// Every member of the value, so that one added without a row of its own fails here: add it
// to the bindings and to the checks, and its row to the table and changedValues.
void expectEveryMemberChanged(const Settings& s) {
    const Settings d;
    const auto& [style, options, language, automaticLanguage] = s;
    const auto& [formats, look] = style;
    const auto& [fontName, halfPoints, background, lineNumbers, tabWidth] = look;
    const auto& [feedback, timedShow, showTimeSeconds, offerHtmlFormat, plainText, hotKey, theme,
                 importedTheme, importedThemes, imageHotKey, imageAtOneX, dedent, imageFrame,
                 imagePadding] = options;
    EXPECT_NE(formats, d.style.formats);
    EXPECT_NE(fontName, d.style.look.fontName);
    EXPECT_NE(halfPoints, d.style.look.halfPoints);
    EXPECT_NE(background, d.style.look.background);
    EXPECT_NE(lineNumbers, d.style.look.lineNumbers);
    EXPECT_NE(tabWidth, d.style.look.tabWidth);
    EXPECT_NE(feedback, d.options.feedback);
    EXPECT_NE(timedShow, d.options.timedShow);
    EXPECT_NE(showTimeSeconds, d.options.showTimeSeconds);
    EXPECT_NE(offerHtmlFormat, d.options.offerHtmlFormat);
    EXPECT_NE(plainText, d.options.plainText);
    EXPECT_NE(hotKey, d.options.hotKey);
    EXPECT_NE(theme, d.options.theme);
    EXPECT_NE(importedTheme, d.options.importedTheme);
    EXPECT_NE(importedThemes, d.options.importedThemes);
    EXPECT_NE(imageHotKey, d.options.imageHotKey);
    EXPECT_NE(imageAtOneX, d.options.imageAtOneX);
    EXPECT_NE(dedent, d.options.dedent);
    EXPECT_NE(imageFrame, d.options.imageFrame);
    EXPECT_NE(imagePadding, d.options.imagePadding);
    EXPECT_NE(language, d.language);
    EXPECT_NE(automaticLanguage, d.automaticLanguage);
}

TEST(SettingRows, EachTypedRowTakesItsOwnValueAndWritesItBack) {
    for (const TypedRow& row : typedRows()) {
        SCOPED_TRACE(row.name);
        const auto changed = changedValues.find(row.name);
        ASSERT_NE(changed, changedValues.end()) << "a row without a value in changedValues";
        Settings s;
        ASSERT_TRUE(row.read(changed->second, s));
        EXPECT_NE(s, Settings{}) << "the row stores no setting";
        EXPECT_EQ(row.write(s), changed->second);
        // Copying the row's setting alone carries it over.
        Settings copy;
        row.copy(copy, s);
        EXPECT_EQ(copy, s);
    }
}

TEST(SettingRows, EveryMemberIsStoredAndTheWholeValueComesBackAsItWasStored) {
    Values stored = changedValues;
    stored.emplace(mainValue, StoredValue{ValueType::Binary, changedMainValue()});
    const StoredSettings read = readSettings(lookupIn(stored));
    EXPECT_TRUE(read.mainValueRead);
    EXPECT_TRUE(read.unusable.empty());
    expectEveryMemberChanged(read.settings);

    // Written back as it was: the 55 bytes, and each typed value, under its own name, once.
    const SettingsBytes main = encodeSettings(read.settings);
    EXPECT_EQ(Bytes(main.begin(), main.end()), changedMainValue());
    Values written;
    for (const auto& [name, value] : encodeTypedSettings(read.settings))
        EXPECT_TRUE(written.emplace(name, value).second) << name << " written twice";
    // The earlier versions' theme number follows the theme chosen by name.
    Values expected = changedValues;
    expected[themeValue] = numberValue(*themeTable[*findTheme("dark")].storedNumber);
    EXPECT_EQ(written, expected);
}

TEST(SettingRows, TheFieldsOfTheMainValueFollowOneAnotherAndTakeOnlyTheirOwnMembers) {
    const Bytes changed = changedMainValue();
    Settings base;
    base.options.offerHtmlFormat = false; // a typed setting: the 55 bytes leave it
    const auto s = decodeSettings(changed, base);
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->options.offerHtmlFormat);
    EXPECT_EQ(s->style.look, base.style.look);
    EXPECT_EQ(s->style[Element::Normal].color, TColor{0x123456});
    EXPECT_EQ(s->language, Language::Delphi);
    EXPECT_EQ(s->options.feedback, FeedbackKind::NoFeedback);
    EXPECT_EQ(s->options.timedShow, 0);
    EXPECT_EQ(s->options.showTimeSeconds, 300);
    std::size_t size = 0;
    for (const FieldRow& row : fieldRows())
        size += row.size;
    EXPECT_EQ(size, settingsValueSize);
}

TEST(StoredSettings, WhatIsThereDecidesTheDefaultsAndTheUnusableValues) {
    const SettingsBytes defaults = encodeSettings(Settings{});
    const StoredValue defaultMain{ValueType::Binary, Bytes(defaults.begin(), defaults.end())};
    Bytes spoilt = defaultMain.bytes;
    spoilt[50] = 2;
    struct Case {
        const char* name;
        Values values;
        bool mainValueRead;
        bool automaticLanguage;
        std::vector<std::string> unusable;
    };
    const Case cases[] = {
        {"nothing: a first start", {}, false, true, {}},
        {"an earlier version's 55 bytes alone", {{mainValue, defaultMain}}, true, false, {}},
        {"55 bytes with Automatic on",
         {{mainValue, defaultMain}, {automaticValue, numberValue(1)}},
         true,
         true,
         {}},
        {"55 bytes with a field out of range",
         {{mainValue, {ValueType::Binary, spoilt}}},
         false,
         false,
         {mainValue}},
        {"the main value as text", {{mainValue, textValue("x")}}, false, false, {mainValue}},
        {"typed values alone", {{tabWidthValue, numberValue(8)}}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredSettings read = readSettings(lookupIn(c.values));
        EXPECT_EQ(read.mainValueRead, c.mainValueRead);
        EXPECT_EQ(read.settings.automaticLanguage, c.automaticLanguage);
        EXPECT_EQ(read.unusable, c.unusable);
        // Whatever the 55 bytes could not give keeps its default.
        if (!c.mainValueRead) {
            EXPECT_EQ(encodeSettings(read.settings), defaults);
        }
    }
    EXPECT_EQ(
        readSettings(lookupIn({{tabWidthValue, numberValue(8)}})).settings.style.look.tabWidth, 8);
}

} // namespace
} // namespace tintwell::settings
