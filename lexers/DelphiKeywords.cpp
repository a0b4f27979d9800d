/*
 * Builds at start-up the word sets and the combined lookup table the Delphi lexer classifies words
 * with. Constant arrays hold the spellings and the flag bits, and compile-time checks guard the
 * spellings before any set is made from them. The combined table joins both spelling lists into
 * one set and computes a parallel list of flags, so that the index kindOf finds in the set also
 * picks the flags. Words in neither list get 0, which lets the parser leave early on plain names
 * in code.
 */
#include "DelphiKeywords.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace tintwell {
namespace {

using namespace delphi;

// The words Delphi reserves, and the directives that keep being keywords everywhere: the
// visibility words, "on", "out", "absolute", and the old "resident" and "stringresource".
constexpr std::string_view reservedWords[] = {
    "absolute",
    "and",
    "array",
    "as",
    "asm",
    "automated",
    "begin",
    "case",
    "class",
    "const",
    "constructor",
    "destructor",
    "dispinterface",
    "div",
    "do",
    "downto",
    "else",
    "end",
    "except",
    "exports",
    "file",
    "finalization",
    "finally",
    "for",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inherited",
    "initialization",
    "inline",
    "interface",
    "is",
    "label",
    "library",
    "mod",
    "nil",
    "not",
    "object",
    "of",
    "on",
    "operator",
    "or",
    "out",
    "packed",
    "private",
    "procedure",
    "program",
    "property",
    "protected",
    "public",
    "published",
    "raise",
    "record",
    "repeat",
    "resident",
    "resourcestring",
    "set",
    "shl",
    "shr",
    "string",
    "stringresource",
    "then",
    "threadvar",
    "to",
    "try",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "while",
    "with",
    "xor",
};

// One row gives a word and its flags, OR-ed together. In directives the flags mostly say where the
// word is a keyword; in reservedRoles they add to the reserved bit, which kindsOf sets.
struct Directive {
    std::string_view word;
    WordKind places;
};

constexpr WordKind prop = propertyDirective;
constexpr WordKind routine = routineDirective;
// Two routes to being a keyword: in a routine's directive list the place is enough, while in plain
// code the parser also looks ahead for ";" or a literal and ";".
constexpr WordKind hint = hintDirective | routineDirective;

// The directives and the places where each is a keyword.
constexpr Directive directives[] = {
    {"abstract", routine | typeDirective},
    {"assembler", routine},
    {"cdecl", routine},
    {"default", prop | arrayDefault},
    {"delayed", routine},
    {"deprecated", hint},
    {"dispid", prop | routine},
    {"dynamic", routine},
    {"experimental", hint},
    {"export", routine},
    {"external", routine | opensExternal},
    {"far", routine},
    {"final", routine},
    {"forward", routine},
    {"helper", typeDirective},
    {"implements", prop},
    {"index", prop | externalDirective},
    {"local", routine},
    {"message", routine},
    {"name", externalDirective},
    {"near", routine},
    {"nodefault", prop},
    {"overload", routine},
    {"override", routine},
    {"pascal", routine},
    {"platform", hint},
    {"read", prop},
    {"readonly", prop},
    {"reference", beforeTo},
    {"register", routine},
    {"reintroduce", routine},
    {"safecall", routine},
    {"sealed", typeDirective},
    {"static", routine},
    {"stdcall", routine},
    {"stored", prop},
    {"strict", beforeSection},
    {"unsafe", routine},
    {"varargs", routine},
    {"virtual", routine},
    {"winapi", routine},
    {"write", prop},
    {"writeonly", prop},
};

// What some reserved words do to the context the lexer keeps.
constexpr Directive reservedRoles[] = {
    {"asm", opensAsm},
    {"begin", opensBody},
    {"class", opensTypeHead},
    {"constructor", opensHeading},
    {"destructor", opensHeading},
    {"end", endsBlock},
    {"function", opensHeading},
    {"inline", routineDirective},
    {"operator", opensHeading},
    {"private", sectionWord},
    {"procedure", opensHeading},
    {"property", opensProperty},
    {"protected", sectionWord},
    {"record", opensTypeHead},
    {"to", toWord},
};

// Derived from the rows, so a directive is added in one place only.
constexpr auto directiveWords = [] {
    std::array<std::string_view, std::size(directives)> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = directives[i].word;
    return out;
}();

// Reserved words fill indexes 0 to 74 and directives 75 to 117.
constexpr auto allWords = [] {
    std::array<std::string_view, std::size(reservedWords) + std::size(directives)> out{};
    std::size_t n = 0;
    for (std::string_view w : reservedWords)
        out[n++] = w;
    for (std::string_view w : directiveWords)
        out[n++] = w;
    return out;
}();

// Adding or removing a word means changing its count here too, or the build stops.
static_assert(std::size(reservedWords) == 75 && std::size(directives) == 43);
// No word is in both tables, so that one lookup tells which.
static_assert(KeywordSet::distinct(allWords) && KeywordSet::fitting(allWords));
static_assert(KeywordSet::lowerCase(allWords)); // the lexer looks words up lowered

// Indexed as the set's words.
std::vector<WordKind> kindsOf(const KeywordSet& set) {
    // Flags are gathered by spelling, so the result follows whatever order the set keeps its words
    // in. "inline" gets reserved | routineDirective, 1 + 4 = 5; "default" gets propertyDirective |
    // arrayDefault, 2 + 32768 = 32770, without the reserved bit.
    std::vector<WordKind> out;
    for (const std::string& w : set.words()) {
        WordKind kind = 0;
        if (std::find(std::begin(reservedWords), std::end(reservedWords), w) !=
            std::end(reservedWords))
            kind |= reserved;
        // The match is exact, so a row in reservedRoles must spell its word just as reservedWords
        // does to have an effect.
        for (const auto& rows :
             {std::span<const Directive>(directives), std::span<const Directive>(reservedRoles)})
            for (const Directive& d : rows)
                if (d.word == w) kind |= d.places;
        // Exactly one entry per word, even for one without a role such as "and" (just 1); skipping
        // one would shift the flags of all later words.
        out.push_back(kind);
    }
    return out;
}

} // namespace

const KeywordSet DelphiKeywords(reservedWords);
const KeywordSet DelphiDirectives(directiveWords);

namespace delphi {

// The flags are computed before the set is moved into the result, since kindsOf reads its words.
// The table is filled during static initialization, so kindOf must not be called from another
// source file's static initializers, whose order relative to this one is not fixed.
const WordTable wordTable = [] {
    KeywordSet words(allWords);
    std::vector<WordKind> kinds = kindsOf(words);
    return WordTable{std::move(words), std::move(kinds)};
}();

} // namespace delphi
} // namespace tintwell
