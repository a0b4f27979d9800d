// The table of themes: what every reader of it takes for granted of its rows.
#include "core/Themes.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tintwell {
namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes from 0x80 up give where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

TEST(Themes, NamesCaptionsAndStoredNumbersAreEachUniqueAndNamesAreLowerCaseAscii) {
    std::set<std::string_view> names, captions;
    // Names and captions are looked up in any case, so none may spell another theme's either.
    std::set<std::string> spellings;
    std::set<std::uint32_t> numbers;
    for (const Theme& theme : themeTable) {
        SCOPED_TRACE(std::string(theme.name));
        EXPECT_TRUE(names.insert(theme.name).second);
        EXPECT_TRUE(captions.insert(theme.caption).second);
        EXPECT_TRUE(spellings.insert(lowerCase(theme.name)).second);
        // A caption may spell its own theme's name: "Dark" for "dark" would be one spelling, and
        // inserting it twice would look like a clash with another theme.
        if (lowerCase(theme.caption) != lowerCase(theme.name)) {
            EXPECT_TRUE(spellings.insert(lowerCase(theme.caption)).second);
        }
        if (theme.storedNumber) {
            EXPECT_TRUE(numbers.insert(*theme.storedNumber).second);
        }
        // An empty name would pass the loop below without a single character being checked.
        ASSERT_FALSE(theme.name.empty());
        for (char c : theme.name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << c;
    }
}

TEST(Themes, EachIsFoundByItsExactNameAndByTheNumberEarlierVersionsStored) {
    for (ThemeIndex i = 0; i < themeCount; ++i) {
        // Getting i back also shows that no other row answers to this name.
        EXPECT_EQ(findTheme(themeTable[i].name), i);
        if (themeTable[i].storedNumber) {
            EXPECT_EQ(themeOfStoredNumber(*themeTable[i].storedNumber), i);
        }
    }
    // The lookup takes the whole name exactly, so a capital or a trailing blank finds nothing.
    EXPECT_EQ(findTheme(""), std::nullopt);
    EXPECT_EQ(findTheme("Dark"), std::nullopt);
    EXPECT_EQ(findTheme("dark "), std::nullopt);
    // The numbers earlier versions stored, which must keep their meaning.
    EXPECT_EQ(themeOfStoredNumber(0), findTheme("classic"));
    EXPECT_EQ(themeOfStoredNumber(1), findTheme("light"));
    EXPECT_EQ(themeOfStoredNumber(2), findTheme("dark"));
    EXPECT_EQ(themeOfStoredNumber(3), std::nullopt);
}

TEST(Themes, TheDefaultIsTheLookOfAFirstStartAndAThemeSetsOnlyFormatsAndBackground) {
    Style style;
    // The result is compared as a whole, so the fields a theme leaves alone must already have
    // their default values in a new Style.
    applyTheme(style, defaultTheme);
    EXPECT_EQ(style, defaultStyle);
    for (ThemeIndex i = 0; i < themeCount; ++i) {
        Style themed;
        // Set before the theme is applied, so that a theme replacing the whole look would be
        // noticed: line numbers must still be on and the tab width still 4 afterwards.
        themed.look.lineNumbers = true;
        themed.look.tabWidth = 4;
        applyTheme(themed, i);
        EXPECT_EQ(themed.formats, themeTable[i].formats);
        EXPECT_EQ(themed.look.background, themeTable[i].background);
        EXPECT_TRUE(themed.look.lineNumbers);
        EXPECT_EQ(themed.look.tabWidth, 4);
    }
}

} // namespace
} // namespace tintwell
