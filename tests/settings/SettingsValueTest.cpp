/*
 * Checks the 55-byte stored form of the settings in both directions, through encodeSettings and
 * decodeSettings. Cases patch a few bytes of a good value at a fixed offset and decode the result;
 * what is accepted is encoded again and compared byte for byte. A value is taken or refused as a
 * whole, so one bad field leaves no settings at all. The colour rule is also tested directly,
 * through isUsableColor.
 */
#include "settings/SettingsValue.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace tintwell {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The offsets used below count into this layout: six formats of 8 bytes from offset 0, each with
// bold, italic, underline, a reserved byte and a colour, low byte first; then language at 48,
// feedback at 49, timed show at 50 and the seconds in four bytes at 51.
const Bytes defaults = {0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00,
                        0x00, 0x08, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x80, 0x00, 0x00, 0x00, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00};

Bytes encoded(const settings::Settings& s) {
    const SettingsBytes bytes = encodeSettings(s);
    return Bytes(bytes.begin(), bytes.end());
}

// Patches its own copy, so the shared defaults stay as they are. at() throws if a patch runs past
// the end: offset 51 with four bytes fills 51 to 54, the last place in 55 bytes.
Bytes with(Bytes value, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        value.at(offset++) = b;
    return value;
}

TEST(SettingsValue, TheDefaultSettingsAreWrittenAsTheFiftyFiveDefaultBytes) {
    EXPECT_EQ(encoded(settings::Settings{}), defaults);
}

TEST(SettingsValue, ValidValuesAreReadAsTheyAreAndWrittenBackUnchanged) {
    const Bytes values[] = {
        defaults,
        with(defaults, 48, {1, 0, 0, 0x2C, 0x01, 0x00, 0x00}),   // Delphi, none, until closed, 300
        with(defaults, 48, {0, 2, 1, 0x01, 0x00, 0x00, 0x00}),   // popup for 1 second
        with(defaults, 0, {1, 1, 1, 0, 0x12, 0x34, 0x56, 0x00}), // Normal: all set, an RGB colour
    };
    for (const Bytes& value : values) {
        // Comparing bytes after a round trip also catches a field that is decoded into the wrong
        // member or dropped, which has_value() alone would miss.
        const auto s = decodeSettings(value);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(encoded(*s), value);
    }
}

TEST(SettingsValue, BytesAfterTheFiftyFifthAreIgnored) {
    Bytes longer = with(defaults, 48, {1, 2, 0, 0x05, 0, 0, 0});
    const Bytes first55 = longer;
    longer.insert(longer.end(), {9, 9, 9, 9, 9});
    const auto s = decodeSettings(longer);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(encoded(*s), first55);
}

TEST(SettingsValue, AShorterValueGivesNothing) {
    EXPECT_FALSE(decodeSettings(Bytes(defaults.begin(), defaults.end() - 1)).has_value());
    EXPECT_FALSE(decodeSettings(Bytes{}).has_value());
}

TEST(SettingsValue, AValueWithAnyFieldOutOfRangeIsRefusedWhole) {
    // Every field set to a valid non-default value, then one of them spoilt.
    const Bytes valid = with(defaults, 48, {1, 2, 0, 0x2C, 0x01, 0, 0});
    // Without this check a fault in the base value would make each refusal below pass for the
    // wrong reason.
    ASSERT_TRUE(decodeSettings(valid).has_value());
    struct Case {
        const char* name;
        Bytes value;
    };
    const Case cases[] = {
        {"Normal bold 2", with(valid, 0, {2})},
        {"Keyword bold 255", with(valid, 8, {255})},
        {"Numbers italic 2", with(valid, 17, {2})},
        {"Text underline 2", with(valid, 26, {2})},
        {"Comment reserved 1", with(valid, 35, {1})},
        {"Pragma reserved 0x80", with(valid, 43, {0x80})},
        {"Normal colour 0x01000000", with(valid, 4, {0, 0, 0, 0x01})},
        {"Keyword colour 0xFF000000", with(valid, 12, {0, 0, 0, 0xFF})},
        {"Numbers colour 0x7F123456", with(valid, 20, {0x56, 0x34, 0x12, 0x7F})},
        {"Text system colour 31", with(valid, 28, {31, 0, 0, 0x80})},
        {"Comment system colour 0xFF", with(valid, 36, {0xFF, 0, 0, 0x80})},
        {"Pragma system colour with a middle byte", with(valid, 44, {8, 1, 0, 0x80})},
        {"Pragma colour -1", with(valid, 44, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"Language 2", with(valid, 48, {2})},
        {"Language 255", with(valid, 48, {255})},
        {"Feedback 3", with(valid, 49, {3})},
        {"TimedShow 2", with(valid, 50, {2})},
        {"ShowTimeSeconds 0", with(valid, 51, {0, 0, 0, 0})},
        {"ShowTimeSeconds 301", with(valid, 51, {0x2D, 1, 0, 0})},
        {"ShowTimeSeconds -1", with(valid, 51, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"ShowTimeSeconds 0x100000001", with(valid, 51, {1, 0, 0, 1})},
        {"54 bytes", Bytes(valid.begin(), valid.end() - 1)},
        {"no bytes", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeSettings(c.value).has_value());
        // Bytes after the 55th do not make a bad value good.
        Bytes longer = c.value;
        longer.resize(std::max<std::size_t>(longer.size(), 60), 0);
        // The short values are left out because padding can complete them: the 54-byte case lacks
        // only a final 0, which the resize to 60 puts back, making a good value again.
        if (c.value.size() == settingsValueSize) {
            EXPECT_FALSE(decodeSettings(longer).has_value());
        }
    }
}

TEST(SettingsValue, RandomValuesAreRefused) {
    // Eighteen attribute and reserved bytes alone each have 2 or 1 good values in 256.
    std::mt19937 random(31);
    // Drawn as int and narrowed afterwards, since the standard does not allow
    // uniform_int_distribution over an 8-bit type.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 1000; ++i) {
        Bytes value(settingsValueSize);
        for (std::uint8_t& b : value)
            b = static_cast<std::uint8_t>(byte(random));
        EXPECT_FALSE(decodeSettings(value).has_value()) << "value " << i;
    }
}

// The accepted side of the bounds refused above: system colour 30 against 31, 300 seconds (0x2C,
// 0x01) against 301, 1 second against 0, and white, 0x00FFFFFF, against 0x01000000.
TEST(SettingsValue, TheLimitsOfEachFieldAreAccepted) {
    const Bytes values[] = {
        with(defaults, 0, {1, 1, 1, 0, 0xFF, 0xFF, 0xFF, 0x00}), // white, every attribute
        with(defaults, 8, {0, 0, 0, 0, 0, 0, 0, 0x80}),          // system colour 0
        with(defaults, 16, {0, 0, 0, 0, 30, 0, 0, 0x80}),        // system colour 30
        with(defaults, 48, {1, 2, 1, 0x2C, 0x01, 0, 0}),         // Delphi, popup, 300 seconds
        with(defaults, 48, {0, 0, 0, 0x01, 0, 0, 0}),            // C++, none, until closed, 1
    };
    for (const Bytes& value : values) {
        const auto s = decodeSettings(value);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(encoded(*s), value);
    }
}

TEST(SettingsValue, AColourIsUsableAsRgbOrAsASystemColourOfAKnownIndex) {
    for (TColor usable : {clBlack, clWhite, clWindowText, clBtnFace, systemColorFlag,
                          static_cast<TColor>(0x8000001Eu)})
        EXPECT_TRUE(isUsableColor(usable)) << std::hex << usable;
    // 0x8000001F is index 31, one past the last known. 0x80000108 has the good index 8 in its low
    // byte but another bit set above it, so a check of the low byte alone would let it through.
    for (TColor unusable : {static_cast<TColor>(0x8000001Fu), static_cast<TColor>(0x80000108u),
                            static_cast<TColor>(0x01000000), static_cast<TColor>(0xFFFFFFFFu),
                            static_cast<TColor>(0x40000000)})
        EXPECT_FALSE(isUsableColor(unusable)) << std::hex << unusable;
}

} // namespace
} // namespace tintwell
