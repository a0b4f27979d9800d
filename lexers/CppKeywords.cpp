/*
 * Checks the C++ lexer's keyword list while compiling, then copies, sorts and hashes it into a
 * lookup set during static initialization, before which no other source file's initializer may use
 * it.
 */
#include "CppParser.h"

#include <iterator>
#include <string_view>

namespace tintwell {

namespace {

// The order is free, since the set sorts its own copy. Spellings match byte for byte, so each
// underscore form needs its own entry.
constexpr std::string_view words[] = {
    "__asm",        "_asm",        "asm",         "auto",     "__automated",
    "break",        "bool",        "case",        "catch",    "__cdecl",
    "_cdecl",       "cdecl",       "char",        "class",    "__classid",
    "__closure",    "const",       "const_cast",  "continue", "__declspec",
    "default",      "delete",      "__dispid",    "do",       "double",
    "dynamic_cast", "else",        "enum",        "__except", "explicit",
    "_export",      "__export",    "extern",      "false",    "__fastcall",
    "_fastcall",    "__finally",   "float",       "for",      "friend",
    "goto",         "if",          "__import",    "_import",  "inline",
    "int",          "__int8",      "__int16",     "__int32",  "__int64",
    "long",         "mutable",     "namespace",   "new",      "operator",
    "__pascal",     "_pascal",     "pascal",      "private",  "protected",
    "__property",   "public",      "__published", "register", "reinterpret_cast",
    "return",       "__rtti",      "short",       "signed",   "sizeof",
    "static",       "static_cast", "__stdcall",   "_stdcall", "struct",
    "switch",       "template",    "this",        "__thread", "throw",
    "true",         "__try",       "try",         "typedef",  "typename",
    "typeid",       "union",       "using",       "unsigned", "virtual",
    "void",         "volatile",    "wchar_t",     "while",
};

static_assert(std::size(words) == 94);
// The KeywordSet constructor would drop a duplicate silently and throw on a word over 16 bytes;
// reinterpret_cast has exactly 16.
static_assert(KeywordSet::distinct(words) && KeywordSet::fitting(words));

} // namespace

// The extern declaration in the header gives this const object external linkage.
const KeywordSet CppKeywords(words);

} // namespace tintwell
