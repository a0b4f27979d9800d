// What tells C++ (and C) from the other languages, for the language guess. Words match only
// as written: C++ is case-sensitive, and "Char" or "Void" would be another language's names.
#include "CppParser.h"
#include "GuessEvidence.h"

namespace tintwell {
namespace {

// Sets out, as constant tables, the words, operators, comment marks and directive names that speak
// for C++, and gathers them in one record, cppEvidence. The tables are local to this file and are
// reached through that record. The number beside an entry is its weight: "int" adds 1, "decltype"
// 3.
constexpr WordClue words[] = {
    {"void", 2},      {"struct", 2},      {"typedef", 3},
    {"return", 2},    {"unsigned", 2},    {"namespace", 3},
    {"template", 3},  {"typename", 3},    {"switch", 1},
    {"enum", 1},      {"extern", 1},      {"union", 1},
    {"static", 1},    {"int", 1},         {"long", 1},
    {"nullptr", 2},   {"std", 2},         {"bool", 1},
    {"this", 1},      {"delete", 1},      {"volatile", 1},
    {"friend", 2},    {"explicit", 2},    {"constexpr", 3},
    {"noexcept", 3},  {"using", 1},       {"auto", 1},
    {"decltype", 3},  {"static_cast", 3}, {"reinterpret_cast", 3},
    {"consteval", 3}, {"constinit", 3},   {"co_await", 3},
    {"co_return", 3}, {"co_yield", 3},    {"static_assert", 3},
    {"char8_t", 3},   {"const_cast", 3},  {"size_t", 1},
    {"throw", 2},     {"catch", 2},       {"float", 1},
    {"short", 1},     {"signed", 1},
};

constexpr OperatorClue operators[] = {
    {"::", 3}, {"->", 2}, {"!=", 2}, {"==", 2}, {"&&", 2},
    {"||", 2}, {"++", 1}, {"*/", 3}, {"};", 1},
};

// "//" is other languages' too: skipped, uncounted.
constexpr CommentClue comments[] = {{"//", "", 0}, {"/*", "*/", 3}};

// Names without their "#". CppParser opens a preprocessor line at the "#" whatever name follows,
// so this list bears on the guess and not on the colouring.
constexpr std::string_view directives[] = {"include", "define", "if",     "ifdef", "ifndef",
                                           "endif",   "else",   "elif",   "undef", "pragma",
                                           "error",   "line",   "warning"};

// "public:" labels a class section.
constexpr std::string_view labelWords[] = {"public", "private", "protected"};

// Used in this order: prefix, delimiter, end. For R"x(a)b)x" the delimiter is "x"; the search
// passes over the first ")", which "b" follows, and ends just past the last quote.
constexpr PrefixedLiteralRule rawLiteral{&isRawPrefix, &rawDelimiter, &rawLiteralEnd};

} // namespace

// A namespace-scope constexpr object has internal linkage unless an earlier declaration says
// extern, so this line must stay ahead of the definition for other files to link to it.
extern const GuessEvidence cppEvidence;
// Initialisers must keep the order in which GuessEvidence declares its members.
constexpr GuessEvidence cppEvidence{
    .wordsMatchCase = true,
    .words = words,
    .operators = operators,
    .comments = comments,
    .directives = directives,
    .sectionWords = {},
    .labelWords = labelWords,
    .sectionQualifier = {},
    .qualifiedWords = {},
    .prefixedLiteral = &rawLiteral,
    .quoteBlock = nullptr,
    .points = {{Clue::LineDirective, 4},
               {Clue::StarColumn, 3},
               {Clue::BraceOpensBlock, 1},
               {Clue::SectionLabel, 2},
               {Clue::DoubleQuoted, 1},
               {Clue::DigitSeparator, 2},
               {Clue::EscapedCharacter, 1},
               {Clue::PrefixedLiteral, 3}},
};

} // namespace tintwell
