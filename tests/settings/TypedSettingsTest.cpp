// The typed settings beside the 55-byte value: each read on its own, a bad value giving only
// its own default.
#include "settings/TypedSettings.h"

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

TypedSettings decode(const Values& values, bool automaticByDefault = true,
                     std::vector<std::string>* unusable = nullptr) {
    return decodeTypedSettings(
        [&values](const char* name) -> std::optional<StoredValue> {
            const auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        },
        automaticByDefault, unusable);
}

Values encoded(const TypedSettings& s) {
    Values values;
    for (const auto& [name, value] : encodeTypedSettings(s))
        values.emplace(name, value);
    return values;
}

// Every setting away from its default.
TypedSettings changed() {
    TypedSettings s;
    s.offerHtmlFormat = false;
    s.plainText = PlainText::SourceText;
    s.hotKey = static_cast<HotKeyCode>('K' | (hotKeyControl | hotKeyExtended) << 8);
    s.automaticLanguage = false;
    s.theme = Theme::Dark;
    s.look = {"Liberation Mono", 29, TColor{0x332211}, true, 4};
    s.imageHotKey = static_cast<HotKeyCode>('I' | (hotKeyControl | hotKeyAlt) << 8);
    s.imageAtOneX = true;
    return s;
}

TEST(TypedSettings, NoValuesGiveTheDefaultsAndAutomaticAsTheCallerSays) {
    EXPECT_EQ(decode({}), TypedSettings{});
    EXPECT_EQ(decode({}).hotKey, static_cast<HotKeyCode>(0x0743)); // Ctrl+Alt+Shift+C
    EXPECT_EQ(decode({}).look, defaultLook);
    EXPECT_EQ(decode({}).imageHotKey, noHotKey);
    EXPECT_FALSE(decode({}).imageAtOneX);
    EXPECT_FALSE(decode({}, false).automaticLanguage);
}

TEST(TypedSettings, WrittenValuesAreReadBackAsTheyWere) {
    for (const TypedSettings& s : {TypedSettings{}, changed()})
        EXPECT_EQ(decode(encoded(s), !s.automaticLanguage), s);
    // The stored types: text for the font, 32-bit numbers for the rest.
    const Values values = encoded(changed());
    EXPECT_EQ(values.at(fontValue), textValue("Liberation Mono"));
    EXPECT_EQ(values.at(backgroundValue), numberValue(0x332211));
    EXPECT_EQ(encoded(TypedSettings{}).at(backgroundValue), numberValue(noBackground));
    EXPECT_EQ(values.size(), 12u) << "one value per setting";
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
        {plainTextValue, numberValue(2)},
        {plainTextValue, shortNumber},
        {hotKeyValue, numberValue(0x10043)}, // above 16 bits
        {hotKeyValue, numberValue(0x1043)},  // an unknown modifier flag
        {hotKeyValue, numberValue(0x0700)},  // modifiers without a key
        {automaticValue, numberValue(0xFFFFFFFF)},
        {themeValue, numberValue(3)},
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
    const TypedSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values = encoded(changed());
        values[c.name] = c.value;
        std::vector<std::string> unusable;
        const TypedSettings read = decode(values, defaults.automaticLanguage, &unusable);
        // Exactly one setting differs from the stored ones, it has its default, and it is
        // the one named unusable.
        Values expected = encoded(changed());
        expected[c.name] = encoded(defaults).at(c.name);
        EXPECT_EQ(encoded(read), expected);
        EXPECT_EQ(unusable, std::vector<std::string>{c.name});
    }
}

TEST(TypedSettings, GoodAndMissingValuesAreNotUnusable) {
    for (const Values& values : {encoded(TypedSettings{}), encoded(changed()), Values{}}) {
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
    const TypedSettings read = decode(values);
    EXPECT_EQ(read.look.halfPoints, 12);
    EXPECT_EQ(read.look.tabWidth, 16);
    EXPECT_EQ(read.look.fontName.size(), 31u);
    EXPECT_EQ(read.look.background, TColor{0xFFFFFF});
    EXPECT_EQ(read.hotKey, noHotKey);
    values[sizeValue] = numberValue(144);
    EXPECT_EQ(decode(values).look.halfPoints, 144);
}

} // namespace
} // namespace tintwell::settings
