/*
 * Supplies the lookup set that DelphiParser hands to its base class, with the list's form checked
 * while compiling and the set itself built during static initialization.
 */
#include "DelphiParser.h"

#include <iterator>
#include <string_view>

namespace tintwell {

namespace {

// The set tells only whether a word is in it, so a lookup can't tell directives such as name and
// index from reserved words.
constexpr std::string_view words[] = {
    "absolute",     "abstract",
    "and",          "array",
    "as",           "asm",
    "assembler",    "automated",
    "begin",        "case",
    "cdecl",        "class",
    "const",        "constructor",
    "default",      "destructor",
    "dispid",       "dispinterface",
    "div",          "do",
    "downto",       "dynamic",
    "else",         "end",
    "except",       "export",
    "exports",      "external",
    "far",          "file",
    "finalization", "finally",
    "for",          "forward",
    "function",     "goto",
    "if",           "implementation",
    "in",           "index",
    "inherited",    "initialization",
    "inline",       "interface",
    "is",           "label",
    "library",      "message",
    "mod",          "name",
    "near",         "nil",
    "nodefault",    "not",
    "object",       "of",
    "or",           "out",
    "override",     "packed",
    "pascal",       "private",
    "procedure",    "program",
    "property",     "protected",
    "public",       "published",
    "raise",        "read",
    "readonly",     "record",
    "register",     "repeat",
    "resident",     "resourcestring",
    "safecall",     "set",
    "shl",          "shr",
    "stdcall",      "stored",
    "string",       "stringresource",
    "then",         "threadvar",
    "to",           "try",
    "type",         "unit",
    "until",        "uses",
    "var",          "virtual",
    "while",        "with",
    "write",        "writeonly",
    "xor",
};

static_assert(std::size(words) == 99);
static_assert(KeywordSet::distinct(words) && KeywordSet::fitting(words));
// An entry "Begin" could never match: "BEGIN" and "Begin" in the text both become "begin" before
// the keys are compared.
static_assert(KeywordSet::lowerCase(words)); // the lexer looks words up lowered

} // namespace

// 99 words ask for 32 * 99 = 3168 slots, rounded up to 4096. A seed that puts two words in one
// slot is given up for the next, and after 16 tries the table doubles.
const KeywordSet DelphiKeywords(words);

} // namespace tintwell
