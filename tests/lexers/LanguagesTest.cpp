// The language table: one row per Language value, names and extensions that pick one row
// each, and each row's sample, lexer and evidence agreeing with one another.
#include "lexers/Languages.h"

#include "TestSupport.h"
#include "lexers/LanguageGuess.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tintwell {
namespace {

// Only A to Z fail, so digits, dots and bytes above 7F pass, and so does an empty text; where
// empty is wrong it is checked apart.
bool lowerCase(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST(Languages, RowIOfTheTableIsTheLanguageOfValueI) {
    // ASSERT and not EXPECT: with a shorter table the loop below would index past its end.
    ASSERT_EQ(languages().size(), languageCount);
    for (std::size_t i = 0; i < languageCount; ++i) {
        const Language language = static_cast<Language>(i);
        EXPECT_EQ(languages()[i].language, language);
        // Comparing addresses shows that rowOf hands out the table's own row and not a copy.
        EXPECT_EQ(&rowOf(language), &languages()[i]);
    }
    EXPECT_EQ(rowOf(firstLanguage).language, firstLanguage);
    EXPECT_EQ(rowOf(lastLanguage).language, lastLanguage);
}

// A name or an extension that two rows had would pick the first row silently.
TEST(Languages, NamesAndExtensionsBelongToOneRowEach) {
    // "auto" is taken from the start, so a row that used it as its option name would fail as a
    // duplicate; languageNamed has no row for it.
    std::set<std::string_view> names = {"auto"};
    std::set<std::string_view> extensions;
    for (const LanguageRow& row : languages()) {
        EXPECT_TRUE(lowerCase(row.optionName)) << row.optionName;
        // insert gives false in second when the name is already there.
        EXPECT_TRUE(names.insert(row.optionName).second) << row.optionName;
        EXPECT_FALSE(row.displayName.empty());
        EXPECT_FALSE(row.menuCaption.empty());
        EXPECT_FALSE(row.sampleCaption.empty());
        for (std::string_view extension : row.extensions) {
            EXPECT_TRUE(extension.starts_with('.') && lowerCase(extension)) << extension;
            EXPECT_TRUE(extensions.insert(extension).second) << extension;
        }
    }
}

TEST(Languages, AnOptionNameFindsItsRowInAnyCase) {
    for (const LanguageRow& row : languages()) {
        EXPECT_EQ(languageNamed(row.optionName), &row);
        std::string upper(row.optionName);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(languageNamed(upper), &row) << upper;
    }
    // No blanks are trimmed ("cpp ") and the beginning of a name is not enough ("delph").
    for (std::string_view unknown : {"", "auto", "pascal", "c", "cpp ", "delph"})
        EXPECT_EQ(languageNamed(unknown), nullptr) << unknown;
}

TEST(Languages, AFileNamePicksTheRowOfItsLastExtensionInAnyCase) {
    const struct {
        std::string_view name;
        // nullopt stands for a null row, which a name gets when its last extension is unknown or
        // missing: "x.pas.bak" is judged by .bak alone.
        std::optional<Language> expected;
    } cases[] = {
        {"main.cpp", Language::Cpp}, {"UNIT1.PAS", Language::Delphi},
        {"a.Hpp", Language::Cpp},    {"lib.tar.inc", Language::Delphi},
        {"x.pas.bak", std::nullopt}, {"Makefile", std::nullopt},
        {"notes.txt", std::nullopt}, {"", std::nullopt},
        {"trailing.", std::nullopt}, {".pas", Language::Delphi},
        {"main.cppx", std::nullopt}, {"main.c", Language::Cpp},
    };
    for (const auto& c : cases) {
        const LanguageRow* row = languageOfFileName(c.name);
        EXPECT_EQ(row ? std::optional(row->language) : std::nullopt, c.expected) << c.name;
    }
}

// What the panel shows: the row's lexer colours its sample as the row's letter map says.
TEST(Languages, EachRowsLexerColoursItsSampleAsItsMapSays) {
    for (const LanguageRow& row : languages()) {
        TokenList tokens;
        row.makeLexer()->run(row.sample.text, tokens);
        std::string letters;
        // A token gives its letter once per byte, so one of three bytes adds three letters and the
        // string lines up with the map byte by byte.
        for (TokenView t : tokens)
            letters.append(t.text.size(), letterOf(t.element));
        std::string map(row.sample.map);
        // The map has CR LF where the sample has a single line end of plain text, so each pair
        // shrinks to one N: "KK\r\nC" becomes "KKNC". Searching again from at is enough, since the
        // N written there cannot start a pair.
        for (std::size_t at = map.find("\r\n"); at != std::string::npos; at = map.find("\r\n", at))
            map.replace(at, 2, "N");
        EXPECT_EQ(letters, map) << row.displayName;
    }
}

TEST(Languages, TheGuessNamesEachRowsLanguageForItsSampleWhateverTheFallback) {
    for (const LanguageRow& row : languages())
        for (const LanguageRow& fallback : languages())
            EXPECT_EQ(guessLanguage(row.sample.text, fallback.language), row.language)
                << row.displayName << ", falling back on " << fallback.displayName;
}

// The guess looks words up lowered and at most 16 bytes long; a word it could never find
// would be evidence that silently counts for nothing.
TEST(Languages, EvidenceWordsAreLowerCaseShortAndListedOnce) {
    for (const LanguageRow& row : languages()) {
        std::set<std::string_view> seen;
        for (const WordClue& clue : row.evidence.words) {
            EXPECT_TRUE(lowerCase(clue.word) && !clue.word.empty() && clue.word.size() <= 16)
                << clue.word;
            EXPECT_TRUE(seen.insert(clue.word).second) << clue.word;
            // Zero points would make a word count for nothing, and a negative number would make it
            // count against its own language.
            EXPECT_GT(clue.points, 0) << clue.word;
        }
        for (const CommentClue& clue : row.evidence.comments)
            EXPECT_EQ(clue.opener.size(), 2u) << clue.opener;
        for (const OperatorClue& clue : row.evidence.operators)
            EXPECT_EQ(clue.op.size(), 2u) << clue.op;
    }
}

} // namespace
} // namespace tintwell
