/*
 * Checks the conversions into UTF-8 from UTF-16 and Windows-1252, and the two questions asked of
 * UTF-8 bytes: where they first go wrong, and whether they merely stop in the middle of a
 * character. Expected bytes are spelled out for chosen characters, while the byte-pair and
 * single-byte tests run through every value and compare one function with another.
 */
#include "core/Unicode.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(Unicode, Utf16BecomesUtf8WithPairsJoinedAndLoneSurrogatesReplaced) {
    EXPECT_EQ(utf16ToUtf8(u"caf\u00e9 \u20ac \u4f60"), "caf\xc3\xa9 \xe2\x82\xac \xe4\xbd\xa0");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
    // Given as numbers because a literal cannot name a surrogate. The first half is followed by a
    // letter and the second follows one, so neither finds a partner; the zero ends the string.
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00, 0};
    // The literal is split because the letter b is a hex digit and would otherwise be read into
    // the escape before it.
    EXPECT_EQ(utf16ToUtf8(lone), "a\xef\xbf\xbd"
                                 "b\xef\xbf\xbd");
}

TEST(Unicode, FirstInvalidUtf8NamesTheOffsetOfTheFirstBadByte) {
    struct Case {
        std::string_view text;
        std::optional<std::size_t> offset;
    };
    // The offset is where the faulty character starts, even if a later byte spoils it: for the
    // surrogate it is 1, the lead byte, not 2. A replacement character properly encoded in the
    // text is valid.
    const Case cases[] = {
        {"plain ASCII", std::nullopt},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80 \xef\xbf\xbd", std::nullopt},
        {"ab\xe9 cd", 2},        // a Windows-1252 byte
        {"\xc0\xaf", 0},         // overlong
        {"x\xed\xa0\x80", 1},    // a surrogate
        {"\xf4\x90\x80\x80", 0}, // above U+10FFFF
        {"ok\xe2\x82", 2},       // cut short at the end
        {"\xc3\xa9\x80", 2},     // a stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstInvalidUtf8(c.text), c.offset) << c.text;
}

// Two bytes are an unfinished character exactly where some continuation bytes after them make
// a character that decodes whole, for every pair of bytes.
TEST(Unicode, TwoBytesAreUnfinishedWhereMoreBytesCanCompleteACharacter) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
            bool completes = false;
            for (const char more : {'\x80', '\x9F', '\xA0', '\xBF'}) {
                // The third byte can complete a three-byte character, which leaves the fourth
                // unread; a four-byte one takes both.
                const char whole[4] = {pair[0], pair[1], more, more};
                const DecodedChar decoded = decodeUtf8(std::string_view(whole, 4));
                // A length of one or two means the pair did not need more bytes, as with C3 A9,
                // and U+FFFD marks a sequence that cannot be decoded.
                completes = completes || (decoded.length > 2 && decoded.codePoint != 0xFFFD);
            }
            EXPECT_EQ(isUnfinishedUtf8(std::string_view(pair, 2)), completes)
                << first << ' ' << second;
        }
    }
    EXPECT_TRUE(isUnfinishedUtf8("\xF0"));
    // F5 would lead to code points above U+10FFFF, so no further bytes can help it.
    EXPECT_FALSE(isUnfinishedUtf8("\xF5"));
    EXPECT_FALSE(isUnfinishedUtf8("\xC3\xA9")); // complete
    EXPECT_FALSE(isUnfinishedUtf8(""));
}

TEST(Unicode, Cp1252ReadsItsHighHalfAndKeepsTheUnassignedBytes) {
    EXPECT_EQ(cp1252ToUtf8("\x80\x81\x9f\xe9"), "\xe2\x82\xac\xc2\x81\xc5\xb8\xc3\xa9");
    EXPECT_EQ(cp1252ToUtf8("\x8d\x8f\x90\x9d"), "\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d");
    EXPECT_EQ(cp1252ToUtf8("ascii"), "ascii");
    for (int byte = 0; byte < 256; ++byte) {
        const char one = static_cast<char>(byte);
        // The view has length one, so the zero byte is converted as text too.
        EXPECT_EQ(cp1252AsUtf8(static_cast<unsigned char>(byte)),
                  cp1252ToUtf8(std::string_view(&one, 1)));
        EXPECT_EQ(firstInvalidUtf8(cp1252AsUtf8(static_cast<unsigned char>(byte))), std::nullopt);
    }
}

} // namespace
} // namespace tintwell
