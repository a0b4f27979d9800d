// The one case folding: ASCII letters only, the packed form the same as the byte form.
#include "core/Ascii.h"

#include <array>
#include <bit>
#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

TEST(Ascii, OnlyTheLettersAToZFoldAndEveryOtherByteStaysItself) {
    struct Row {
        std::string_view a, b;
        bool same;
    };
    const Row rows[] = {
        {"HTML", "html", true},
        {"Cf-Html", "cf-HTML", true},
        {"AZaz", "azAZ", true},
        {"", "", true},
        {"html", "htm", false},
        // Neighbours of the letters that differ from them by the case bit alone.
        {"@", "`", false},
        {"[", "{", false},
        {"\\", "|", false},
        {"^", "~", false},
        // Windows-1252 and UTF-8 letters, whose case pairs also differ by that bit.
        {"caf\xC9", "caf\xE9", false},
        {"\xC3\x89", "\xC3\xA9", false},
        {"\xD7", "\xF7", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
        EXPECT_EQ(equalsIgnoringCase(row.a, row.b), row.same);
        EXPECT_EQ(equalsIgnoringCase(row.b, row.a), row.same);
    }
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
        EXPECT_EQ(lowerAscii(c), upper ? static_cast<char>(b + 32) : c) << b;
        EXPECT_EQ(upperAscii(c), lower ? static_cast<char>(b - 32) : c) << b;
        EXPECT_EQ(isUpperAscii(c), upper) << b;
    }
    EXPECT_EQ(lowerAscii(std::string_view("Keyword=BOLD,\xC9")), "keyword=bold,\xC9");
}

TEST(Ascii, TheEightBytesAtOnceFoldAsEachByteAlone) {
    // Each byte in each place, between neighbours that would show a carry from one byte into
    // the next: the letters' bounds, the bytes beside them and bytes with the high bit set.
    constexpr std::array<unsigned char, 8> around = {0x00, 'A', 'Z', 'a', '@', '[', 0x80, 0xFF};
    for (int b = 0; b < 256; ++b) {
        for (std::size_t place = 0; place < 8; ++place) {
            for (std::size_t shift = 0; shift < 8; ++shift) {
                std::array<unsigned char, 8> bytes, expected;
                for (std::size_t i = 0; i < 8; ++i) {
                    bytes[i] = i == place ? static_cast<unsigned char>(b) : around[(i + shift) % 8];
                    expected[i] =
                        static_cast<unsigned char>(lowerAscii(static_cast<char>(bytes[i])));
                }
                ASSERT_EQ(lowerAscii8(std::bit_cast<std::uint64_t>(bytes)),
                          std::bit_cast<std::uint64_t>(expected))
                    << "byte " << b << " in place " << place;
            }
        }
    }
}

} // namespace
} // namespace tintwell
