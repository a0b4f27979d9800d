// The Delphi lexer's two word tables: the reserved words, keywords wherever they stand, and
// the directives, keywords only in their places; and the one lookup the lexer makes for every
// word, which tells what the word is in either table and what it does to the context.
#pragma once

#include "KeywordSet.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tintwell {

// The reserved words, and the few directives that real code hardly uses as names.
extern const KeywordSet DelphiKeywords;
// The directives: keywords only where they act as keywords.
extern const KeywordSet DelphiDirectives;

namespace delphi {

using WordKind = std::uint32_t;
enum : WordKind {
    // Where a word is a keyword.
    reserved = 1u << 0,          // everywhere
    propertyDirective = 1u << 1, // in a property declaration
    routineDirective = 1u << 2,  // in a routine's directive list
    externalDirective = 1u << 3, // in an "external" item of that list
    typeDirective = 1u << 4,     // after "class" or "record"
    hintDirective = 1u << 5,     // before ";", or before a literal and ";"
    // What a word does to the context, or which word a look-ahead wants.
    opensProperty = 1u << 8,  // property
    opensHeading = 1u << 9,   // procedure function constructor destructor operator
    opensTypeHead = 1u << 10, // class record
    opensAsm = 1u << 11,      // asm
    opensBody = 1u << 12,     // begin: an anonymous method's heading has no ";"
    endsBlock = 1u << 13,     // end
    opensExternal = 1u << 14, // external
    arrayDefault = 1u << 15,  // default, after an array property's ";"
    beforeTo = 1u << 16,      // reference
    beforeSection = 1u << 17, // strict
    toWord = 1u << 18,        // to
    sectionWord = 1u << 19,   // private protected, after strict
};

// Both tables as one set, and what each of its words is: the lexer looks up every word once.
struct WordTable {
    KeywordSet words;
    std::vector<WordKind> kinds; // indexed as words.words()
};
extern const WordTable wordTable;

// What the word is, its letters A to Z read as a to z; 0 for any other word. Bytes after the
// word up to `readable` may be read.
inline WordKind kindOf(std::string_view word, const char* readable = nullptr) {
    const std::size_t i = wordTable.words.findIgnoringCase(word, readable);
    return i == KeywordSet::npos ? 0 : wordTable.kinds[i];
}

} // namespace delphi
} // namespace tintwell
