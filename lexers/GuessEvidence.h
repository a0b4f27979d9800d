// What tells a text of one language from the others, as one row of the language table holds
// it: the language guess (LanguageGuess.h) finds these shapes in a text and adds the points
// of each row that lists them; the row with the most points wins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace tintwell {

// Shapes of code that a row may give points for. The guess finds them the same way for
// every row; a row that does not have a shape gives it no points.
enum class Clue : std::uint8_t {
    LineDirective,      // "#" and a word of the row's directives, opening a line
    StarColumn,         // "*" or "**" and a blank opening a line: a block comment's column
    BraceThenStars,     // a "{" that ended the line before, then a star column
    BraceOpensBlock,    // a "{" that ended a line, with no star column after it
    StarsClosedByBrace, // a star column, then a line opened by "}"
    SectionWordLine,    // a word of the row's section words alone on its line
    SectionLabel,       // a word of the row's label words and a single ":"
    QualifiedSection,   // the row's section qualifier before one of its qualified words
    DoubleQuoted,       // a double-quoted string
    DigitSeparator,     // "'" inside a number: 1'000
    EscapedCharacter,   // '\n': an apostrophe literal of an escape
    ApostropheString,   // '' or 'two or more': an apostrophe literal not of one character
    BracedProse,        // "{ some words }" on one line
    ResultType,         // "): Type;"
    DeclaredType,       // "name: Type;"
    PointerType,        // "^Name" after ":" or "="
    CharacterCode,      // "#13", "#$0D"
    DollarNumber,       // "$FF"
    PrefixedLiteral,    // the row's prefixed literal (skipped whole)
    QuoteBlock,         // the row's quote block (skipped whole)
    count
};

inline constexpr std::size_t clueCount = static_cast<std::size_t>(Clue::count);

// A row's points for each clue, 0 for the clues it does not have.
class CluePoints {
public:
    struct Entry {
        Clue clue;
        std::int8_t points;
    };
    constexpr CluePoints(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries)
            points_[static_cast<std::size_t>(e.clue)] = e.points;
    }
    constexpr int operator[](Clue clue) const { return points_[static_cast<std::size_t>(clue)]; }

private:
    std::array<std::int8_t, clueCount> points_{};
};

// A word that is code in this language. Words are at most 16 bytes, in lower case.
struct WordClue {
    std::string_view word;
    std::int8_t points;
    // In a row whose words match in any case: a word that may stand where a value does ("nil",
    // type names, operators). The others are statement or declaration words: next to "(",
    // "," or "=" they are names.
    bool operand = false;
    // One point more when one of these bytes follows the word ("end;").
    std::string_view strongerBefore = {};
};

// A two-byte operator (or comment closer) that this language has. A doubled byte counts only
// where it stands alone: "=====" and "||||" are banners, not comparisons.
struct OperatorClue {
    std::string_view op;
    std::int8_t points;
};

// A comment or directive opener of this language, counted and then skipped to its closer;
// where the closer does not come, to the line end. An empty closer: to the line end.
struct CommentClue {
    std::string_view opener; // two bytes
    std::string_view closer;
    std::int8_t points;
    // Counted only with a blank, a "*" or the line end after the opener: "(*p)" is no comment.
    bool roomAfter = false;
};

// A literal that a word right before a double quote opens, running to a closer that the
// text chooses, across lines: the lexer's own rules.
struct PrefixedLiteralRule {
    bool (*isPrefix)(std::string_view word);
    // The delimiter that `afterQuote` (the text after the double quote) opens the literal
    // with, a view into it; none where it opens none.
    std::optional<std::string_view> (*delimiter)(std::string_view afterQuote);
    // Just past the literal's closer for `delimiter`, searching `text` from `from`; npos
    // when the text has none.
    std::size_t (*end)(std::string_view text, std::size_t from, std::string_view delimiter);
};

struct GuessEvidence {
    // Words match as written (a case-sensitive language), or in any case and only where a
    // keyword stands: not before "(" and, unless an operand, not where a name stands.
    bool wordsMatchCase;
    std::span<const WordClue> words;
    std::span<const OperatorClue> operators;
    std::span<const CommentClue> comments;
    std::span<const std::string_view> directives;   // after "#" opening a line
    std::span<const std::string_view> sectionWords; // alone on a line, in any case
    std::span<const std::string_view> labelWords;   // before a single ":"
    std::string_view sectionQualifier;              // before one of the qualified words
    std::span<const std::string_view> qualifiedWords;
    const PrefixedLiteralRule* prefixedLiteral;
    // How many quotes open a quote block where an apostrophe is followed by `afterQuote`;
    // 0 where they open none. As many quotes first on a later line close it.
    std::size_t (*quoteBlock)(std::string_view afterQuote);
    CluePoints points;
};

} // namespace tintwell
