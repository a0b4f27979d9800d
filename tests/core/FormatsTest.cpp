/*
 * Checks the core's plain data: the byte form of the format table, the letters and names of
 * elements, the token list, and how colours resolve. The byte tests go in both directions, from
 * table to bytes and back, because saved settings are read through that layout. The token list
 * tests cover both ways it holds text: pieces appended one by one, and a whole text adopted first
 * and then covered in order.
 */
#include "core/Formats.h"

#include "TestSupport.h"
#include "core/Color.h"
#include "core/Look.h"
#include "core/Token.h"

#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

namespace tintwell {
namespace {

TEST(Formats, DefaultTableReadsAsTheFortyEightSettingsBytes) {
    // Eight bytes an element: four style bytes, then the colour with its lowest byte first.
    // Normal's 08 00 00 80 is thus 0x80000008, and Text's FF 00 FF 00 is 0x00FF00FF.
    const FormatsBytes expected = {
        0, 0, 0, 0, 0x08, 0,    0,    0x80, // Normal
        1, 0, 0, 0, 0x08, 0,    0,    0x80, // Keyword
        0, 0, 0, 0, 0xFF, 0,    0,    0,    // Numbers
        0, 0, 0, 0, 0xFF, 0,    0xFF, 0,    // Text
        0, 1, 0, 0, 0,    0,    0x80, 0,    // Comment
        0, 0, 0, 0, 0,    0x80, 0,    0,    // Pragma
    };
    EXPECT_EQ(formatsBytes(defaultFormats), expected);
    EXPECT_EQ(formatsFromBytes(expected), defaultFormats);
}

TEST(Formats, ReadingBytesRoundTripsEveryField) {
    FormatsBytes bytes{};
    // Seven is odd, so the 48 values stay distinct even after wrapping past 255, and two swapped
    // fields cannot go unnoticed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const FormatTable formats = formatsFromBytes(bytes);
    EXPECT_EQ(formatsBytes(formats), bytes);
    // Little-endian colour: bytes 4..7 of record 0 are 29, 36, 43, 50.
    EXPECT_EQ(static_cast<std::uint32_t>(formats[0].color), 0x322B241Du);
    // Byte 8 opens record 1, and 8 * 7 + 1 = 57: a style byte is kept as it is, not reduced to 0
    // or 1.
    EXPECT_EQ(formats[1].bold, 57);
}

TEST(Element, LetterCodesAndNamesMapBothWays) {
    for (int e = 0; e < elementCount; ++e) {
        const Element element = elementFromInt(e);
        // Going there and back for each element also proves that no two share a letter.
        EXPECT_EQ(elementOfLetter(letterOf(element)), element);
        EXPECT_FALSE(nameOf(element).empty());
    }
    EXPECT_EQ(nameOf(Element::Numbers), "Numbers");
    EXPECT_EQ(letterOf(Element::Numbers), '#');
    EXPECT_EQ(elementOfLetter('#'), Element::Numbers);
    EXPECT_EQ(elementOfLetter('P'), Element::Pragma);
    EXPECT_EQ(elementOfLetter('\r'), Element::Normal);
    EXPECT_EQ(elementOfLetter('\n'), Element::Normal);
    EXPECT_EQ(elementOfLetter('x'), std::nullopt);
}
static_assert(sizeof(Element) == 1, "the settings and the token list store one byte each");

TEST(TokenList, KeepsOrderTextsAndCountAndClearsAsAWhole) {
    TokenList list;
    list.append(Token(Element::Keyword, "void"));
    // An empty text still makes a token of its own and counts.
    list.append(Element::Normal, "");
    list.append(Element::Comment, "// x\r\n");
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0).text, "void");
    EXPECT_EQ(list[1].text, "");
    EXPECT_EQ(list[2].element, Element::Comment);
    EXPECT_EQ(list.joinedText(), "void// x\r\n");
    EXPECT_EQ(std::distance(list.begin(), list.end()), 3);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
}

TEST(TokenList, AdoptedTextIsCoveredInPlaceAndCheckedForOrder) {
    TokenList list;
    const std::string_view text = list.adoptText(std::string("int x;"));
    // Covers bytes 0 to 2, so the next append must match the text from byte 3 on.
    list.append(Element::Keyword, text.substr(0, 3)); // in place
    list.append(Element::Normal, " x");               // a copy of the same bytes
    EXPECT_EQ(list.joinedText(), "int x");
    // Byte 5 is a semicolon, so this is refused. The refusal adds no token and moves nothing: the
    // right piece still fits on the next line, and the last token is at index 3.
    EXPECT_THROW(list.append(Element::Normal, "?"), std::logic_error);
    list.append(Element::Normal, text.substr(5));
    list.append(Element::Comment, "//"); // beyond the adopted text: an ordinary append
    EXPECT_EQ(list.joinedText(), "int x;//");
    EXPECT_EQ(list.at(3).text, "//");
    EXPECT_THROW(list.adoptText(std::string("y")), std::logic_error);
}

TEST(ResolveColor, PassesRgbThroughAndGivesSystemColoursTheDesktopsValue) {
    EXPECT_EQ(ResolveColor(clRed), 0x0000FFu);
    EXPECT_EQ(ResolveColor(clBlack), 0u);
    EXPECT_EQ(ResolveColor(0x123456), 0x123456u);
    // Window text black and windows white, in the classic scheme and under Wine alike.
    EXPECT_EQ(ResolveColor(clWindowText), 0x000000u);
    EXPECT_EQ(ResolveColor(systemColorFlag | 5), 0xFFFFFFu);
}

TEST(Look, ThePageIsTheBackgroundOrWhite) {
    Look look;
    EXPECT_EQ(pageColor(look), 0xFFFFFFu);
    look.background = clNavy;
    // Blue sits in the third byte and red in the lowest, so navy is 0x800000.
    EXPECT_EQ(pageColor(look), 0x800000u);
    look.background = systemColorFlag | 5;
    EXPECT_EQ(pageColor(look), 0xFFFFFFu);
}

} // namespace
} // namespace tintwell
