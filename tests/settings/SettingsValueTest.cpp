/*
 * Checks how the settings are packed into a 55-byte value and read back. Most tests decode a
 * value, encode the result and compare bytes, so a field that is lost or changed on either way
 * shows up as a difference. Expected values are built from the default bytes by overwriting a few
 * at a given offset. The rules checked are that a short value is refused whole, extra bytes are
 * ignored, and a field out of range falls back alone.
 */
#include "settings/SettingsValue.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tintwell {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes defaults = {0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00,
                        0x00, 0x08, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x80, 0x00, 0x00, 0x00, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00};

// Copies the encoder's result into a vector, so that it compares directly with the expected
// values.
Bytes encoded(const SettingsSnapshot& s) {
    const SettingsBytes bytes = encodeSettings(s);
    return Bytes(bytes.begin(), bytes.end());
}

// The value is taken by copy, so the caller's bytes stay as they were and calls can build on one
// another. An offset past the end throws instead of writing there.
Bytes with(Bytes value, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        value.at(offset++) = b;
    return value;
}

// Ties the default constants to the stored bytes: changing either alone fails here.
TEST(SettingsValue, TheDefaultSettingsAreWrittenAsTheFiftyFiveDefaultBytes) {
    const SettingsSnapshot defaultSettings{formatsBytes(defaultFormats), Language::Cpp,
                                           defaultFeedback, defaultTimedShow,
                                           defaultShowTimeSeconds};
    EXPECT_EQ(encoded(defaultSettings), defaults);
}

// The time takes four bytes, lowest first: 0x2C, 0x01 is 0x012C, or 300. With the 1 in the next
// row, both ends of the accepted range are covered.
TEST(SettingsValue, ValidValuesAreReadAsTheyAreAndWrittenBackUnchanged) {
    const Bytes values[] = {
        defaults,
        with(defaults, 48, {1, 0, 0, 0x2C, 0x01, 0x00, 0x00}),   // Delphi, none, until closed, 300
        with(defaults, 48, {0, 2, 1, 0x01, 0x00, 0x00, 0x00}),   // popup for 1 second
        with(defaults, 0, {1, 1, 1, 0, 0x12, 0x34, 0x56, 0x00}), // Normal: all set, an RGB colour
    };
    for (const Bytes& value : values) {
        const auto s = decodeSettings(value);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(encoded(*s), value);
    }
}

TEST(SettingsValue, BytesAfterTheFiftyFifthAreIgnored) {
    Bytes longer = with(defaults, 48, {1, 2, 0, 0x05, 0, 0, 0});
    // Copied before the extra bytes go in, since encoding again gives only the first 55.
    const Bytes first55 = longer;
    longer.insert(longer.end(), {9, 9, 9, 9, 9});
    const auto s = decodeSettings(longer);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(encoded(*s), first55);
}

// One missing byte is enough: 54 bytes give no settings at all, not defaults for the missing part.
TEST(SettingsValue, AShorterValueGivesNothing) {
    EXPECT_FALSE(decodeSettings(Bytes(defaults.begin(), defaults.end() - 1)).has_value());
    EXPECT_FALSE(decodeSettings(Bytes{}).has_value());
}

TEST(SettingsValue, AFieldOutOfRangeTakesItsOwnDefaultAndLeavesTheOthers) {
    // Every field set to a valid non-default value, then one of them spoilt.
    const Bytes valid = with(defaults, 48, {1, 2, 0, 0x2C, 0x01, 0, 0});
    struct Case {
        const char* name;
        Bytes value;
        Bytes read;
    };
    // Each row gives the bytes read and the bytes expected back. For 301, stored as 0x2D, 1, only
    // the seconds return to 10 while the language stays 1. Four 0xFF bytes count as -1 and also
    // give 10. The last row is in range and must stay 1, so that the lower limit is not drawn too
    // high.
    const Case cases[] = {
        {"Language 2", with(valid, 48, {2}), with(valid, 48, {0})},
        {"Language 255", with(valid, 48, {255}), with(valid, 48, {0})},
        {"Feedback 3", with(valid, 49, {3}), with(valid, 49, {1})},
        {"TimedShow 2", with(valid, 50, {2}), with(valid, 50, {1})},
        {"ShowTimeSeconds 0", with(valid, 51, {0, 0, 0, 0}), with(valid, 51, {10, 0, 0, 0})},
        {"ShowTimeSeconds 301", with(valid, 51, {0x2D, 1, 0, 0}), with(valid, 51, {10, 0, 0, 0})},
        {"ShowTimeSeconds -1", with(valid, 51, {0xFF, 0xFF, 0xFF, 0xFF}),
         with(valid, 51, {10, 0, 0, 0})},
        {"ShowTimeSeconds 1", with(valid, 51, {1, 0, 0, 0}), with(valid, 51, {1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = decodeSettings(c.value);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(encoded(*s), c.read);
    }
}

} // namespace
} // namespace tintwell
