// What tells Delphi (and Free Pascal) from the other languages, for the language guess.
// Words match in any case, as Pascal's do.
#include "DelphiParser.h"
#include "GuessEvidence.h"

namespace tintwell {
namespace {

constexpr WordClue words[] = {
    {"begin", 2},
    {"end", 1, false, ";."},
    {"procedure", 3},
    {"function", 1},
    {"then", 2},
    {"unit", 1},
    {"uses", 2},
    {"interface", 1},
    {"implementation", 3},
    {"var", 1},
    {"program", 1},
    {"record", 1},
    {"nil", 2, true},
    {"downto", 3},
    {"repeat", 1},
    {"until", 1},
    {"inherited", 3},
    {"initialization", 3},
    {"finalization", 3},
    {"div", 1, true},
    {"mod", 1, true},
    {"shl", 2, true},
    {"shr", 2, true},
    {"xor", 1, true},
    {"and", 1, true},
    {"or", 1, true},
    {"not", 1, true},
    {"of", 1},
    {"with", 1},
    {"integer", 1, true},
    {"longint", 2, true},
    {"cardinal", 1, true},
    {"boolean", 1, true},
    {"pchar", 2, true},
    {"ansistring", 2, true},
    {"longword", 2, true},
    {"sizeint", 2, true},
    {"ptrint", 2, true},
    {"constructor", 1},
    {"destructor", 2},
    {"published", 2},
    {"resourcestring", 3},
    {"exit", 1},
    {"external", 1},
    {"property", 2},
    {"absolute", 2},
    {"overload", 2},
    {"stdcall", 2},
    {"cdecl", 1},
    {"raise", 2},
    {"except", 2},
    {"finally", 2},
    {"self", 1, true},
    {"reintroduce", 3},
};

constexpr OperatorClue operators[] = {{":=", 2}, {"<>", 1}, {"*}", 3}};

// "(*p)" is C; a comment leaves room after its opener.
constexpr CommentClue comments[] = {{"{$", "}", 5}, {"(*", "*)", 3, true}, {"//", "", 0}};

// Words that stand alone on a line to open a section or block. C++ would follow "public"
// with a colon and never writes the others alone.
constexpr std::string_view sectionWords[] = {"type",           "var",   "begin",   "interface",
                                             "implementation", "const", "private", "public",
                                             "protected"};

// "strict private" and "strict protected" open class sections.
constexpr std::string_view qualifiedWords[] = {"private", "protected"};

} // namespace

extern const GuessEvidence delphiEvidence;
constexpr GuessEvidence delphiEvidence{
    .wordsMatchCase = false,
    .words = words,
    .operators = operators,
    .comments = comments,
    .directives = {},
    .sectionWords = sectionWords,
    .labelWords = {},
    .sectionQualifier = "strict",
    .qualifiedWords = qualifiedWords,
    .prefixedLiteral = nullptr,
    .quoteBlock = &textBlockQuotes,
    .points = {{Clue::BraceThenStars, 3},
               {Clue::StarsClosedByBrace, 5},
               {Clue::SectionWordLine, 2},
               {Clue::QualifiedSection, 3},
               {Clue::ApostropheString, 1},
               {Clue::BracedProse, 2},
               {Clue::ResultType, 2},
               {Clue::DeclaredType, 1},
               {Clue::PointerType, 2},
               {Clue::CharacterCode, 1},
               {Clue::DollarNumber, 1},
               {Clue::QuoteBlock, 4}},
};

} // namespace tintwell
