#include "core/Unicode.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(Unicode, Utf16BecomesUtf8WithPairsJoinedAndLoneSurrogatesReplaced) {
    EXPECT_EQ(utf16ToUtf8(u"caf\u00e9 \u20ac \u4f60"), "caf\xc3\xa9 \xe2\x82\xac \xe4\xbd\xa0");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00, 0};
    EXPECT_EQ(utf16ToUtf8(lone), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

TEST(Unicode, FirstInvalidUtf8NamesTheOffsetOfTheFirstBadByte) {
    struct Case {
        std::string_view text;
        std::optional<std::size_t> offset;
    };
    const Case cases[] = {
        {"plain ASCII", std::nullopt},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80 \xef\xbf\xbd", std::nullopt},
        {"ab\xe9 cd", 2},                 // a Windows-1252 byte
        {"\xc0\xaf", 0},                  // overlong
        {"x\xed\xa0\x80", 1},             // a surrogate
        {"\xf4\x90\x80\x80", 0},          // above U+10FFFF
        {"ok\xe2\x82", 2},                // cut short at the end
        {"\xc3\xa9\x80", 2},              // a stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstInvalidUtf8(c.text), c.offset) << c.text;
}

TEST(Unicode, Cp1252ReadsItsHighHalfAndKeepsTheUnassignedBytes) {
    EXPECT_EQ(cp1252ToUtf8("\x80\x81\x9f\xe9"), "\xe2\x82\xac\xc2\x81\xc5\xb8\xc3\xa9");
    EXPECT_EQ(cp1252ToUtf8("\x8d\x8f\x90\x9d"), "\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d");
    EXPECT_EQ(cp1252ToUtf8("ascii"), "ascii");
}

} // namespace
} // namespace tintwell
