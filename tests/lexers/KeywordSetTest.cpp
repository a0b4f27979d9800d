/*
 * Checks the keyword lookups of the C++ and Delphi sets in both ways they can be called: with the
 * word alone, and with a pointer to the end of the readable bytes when the word stands in a longer
 * text. The answer must be the same whatever follows the word. The last test builds sets of its
 * own, from words the constructor has to refuse.
 */
#include "lexers/KeywordSet.h"

#include "lexers/CppParser.h"
#include "lexers/DelphiParser.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// A word as a lexer sees it: standing in a longer text that may be read past the word.
struct InText {
    std::string text;
    std::string_view word() const { return std::string_view(text).substr(0, wordLength); }
    // The end of the whole text, not of the word: a lookup may read up to here without leaving the
    // buffer.
    const char* readable() const { return text.data() + text.size(); }
    std::size_t wordLength;
};

// What word() and readable() return points into the returned object, so a caller has to keep it in
// a variable while they are in use.
InText inText(std::string_view word, std::string_view after) {
    return {std::string(word) + std::string(after), word.size()};
}

TEST(KeywordSet, EveryKeywordIsFoundAloneAndInATextThatGoesOn) {
    for (const KeywordSet* set : {&CppKeywords, &DelphiKeywords}) {
        for (const std::string& w : set->words()) {
            EXPECT_TRUE(set->contains(w)) << w;
            // The bytes after the word, read with it, must not count.
            const InText in = inText(w, "_tail_of_the_text_more_than_sixteen");
            EXPECT_TRUE(set->contains(in.word(), in.readable())) << w;
            EXPECT_FALSE(set->contains(in.text.substr(0, w.size() + 1), in.readable())) << w;
        }
    }
}

TEST(KeywordSet, NearMissesAreNotKeywords) {
    // "reinterpret_casts" has 17 bytes, one more than a set can hold, so it must be turned down
    // and not cut to the 16 that would match.
    const char* const misses[] = {"",        "i",           "in_",   "nt",      "Int",
                                  "int\xC3", "ints",        "sizeo", "sizeof1", "reinterpret_casts",
                                  "char16",  "alignas\x80", "whilE"};
    for (const char* w : misses) {
        EXPECT_FALSE(CppKeywords.contains(w)) << w;
        const InText in = inText(w, " + x * y - z / w;");
        EXPECT_FALSE(CppKeywords.contains(in.word(), in.readable())) << w;
    }
}

TEST(KeywordSet, FoldingCaseReadsOnlyTheLettersAToZ) {
    // The two high bytes are capitals with the top bit set, in hex: C5 is E (45) plus 80, and C1
    // is A (41) plus 80. A fold that lost that bit would read "begin" and "and".
    const std::pair<const char*, bool> table[] = {
        {"BEGIN", true},          {"bEgIn", true},   {"Implementation", true},
        {"RESOURCESTRING", true}, {"begin_", false}, {"BEGIN1", false},
        {"b\xC5gin", false},      {"BEG", false},    {"@nd", false}, // "@" is not "`" or "a"
        {"\xC1ND", false},        {"ENDS", false},   {"resourcestrings", false},
    };
    for (const auto& [word, found] : table) {
        EXPECT_EQ(DelphiKeywords.containsIgnoringCase(word), found) << word;
        const InText in = inText(word, "Xyz := 12345678901234567890;");
        EXPECT_EQ(DelphiKeywords.containsIgnoringCase(in.word(), in.readable()), found) << word;
    }
    // The set itself holds lower-case words, and the case-sensitive lookup does not fold.
    EXPECT_FALSE(DelphiKeywords.contains("BEGIN"));
}

TEST(KeywordSet, FindingAWordGivesItsPlaceAmongTheWords) {
    const std::vector<std::string>& words = DelphiKeywords.words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string upper = words[i];
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(DelphiKeywords.findIgnoringCase(upper), i) << upper;
        const InText in = inText(words[i], "_and_more_text_after_the_word");
        EXPECT_EQ(DelphiKeywords.findIgnoringCase(in.word(), in.readable()), i) << words[i];
    }
    // npos sets a miss apart from place 0, which is a real word.
    for (const char* w : {"", "beginx", "integer", "name", "a_keyword_of_17_b"})
        EXPECT_EQ(DelphiKeywords.findIgnoringCase(w), KeywordSet::npos) << w;
}

TEST(KeywordSet, RejectsKeywordsItCannotHold) {
    const std::string_view tooLong[] = {"a_keyword_of_17_b"};
    EXPECT_THROW(KeywordSet{tooLong}, std::length_error);
    const std::string_view empty[] = {""};
    EXPECT_THROW(KeywordSet{empty}, std::length_error);
}

} // namespace
} // namespace tintwell
