// The Delphi lexer (Delphi 12, with the Free Pascal forms it shares). Words are looked up
// lowered (A to Z only) in two tables (DelphiKeywords.h). Reserved words are keywords
// wherever they stand; directives only in their places, which the lexer follows with a little
// state decided as each word closes, and a look at what follows where the place is the next
// token:
//  - a word right after "&" or a single "." is a name, whatever it spells ("&begin",
//    "E.Message", "TMode.Repeat"; not after "..");
//  - a property declaration runs from "property" to its ";" at bracket depth 0: its name (the
//    first word) and what stands in brackets are names, "read", "write", "index", ... are
//    directives; a "default" right after an array property's ";" is one;
//  - after the ";" that ends a routine heading at bracket depth 0 (an anonymous method's ends
//    at its "begin"), each item up to its ";" that starts with a routine directive is one,
//    with "name" and "index" in an "external" item; the first other word ends the list;
//  - "sealed", "abstract" and "helper" right after "class" or "record"; "reference" before
//    "to"; "strict" before "private" or "protected"; "deprecated", "platform",
//    "experimental" before ";" or before a literal and ";" (comments and blanks between).
//  - Numbers: decimal digits and "_", a fraction only where a digit follows the "." (so
//    "1..10" is a range), an exponent only where a digit follows the E and its sign; "$" and a
//    hex digit open a hexadecimal number, "%" and 0 or 1 a binary one. A lone "$" or "%" is
//    plain text, and so is the "#" of a character code. Inside "asm" ... "end" a digit and
//    hex digits with an optional H are one number ("0FFFFFFF0H").
//  - Literals are apostrophe-quoted with doubled quotes inside, and end before the line end
//    when unclosed; touching literals ('a''b') are one. An odd number (three or more) of
//    quotes and a line end open a text block, which the first as many quotes closes that
//    stand on their line after blanks only.
//  - Comments are "{...}", "(*...*)" and "//..." and do not nest; "{$...}" and "(*$...*)"
//    are directives.
//  - The byte that ends a word or a number is read afresh: "Foo(*note*)" holds a comment.
// Deliberately not recognised: directives in other places ("name" in an "exports" clause,
// Free Pascal's "objcclass external"), and a generic's "<...>" as brackets.
#pragma once

#include "DelphiKeywords.h"
#include "Parser.h"

namespace tintwell {

// The text block's opening rule, which the language guess shares: how many quotes open a
// text block at an apostrophe that `afterQuote` follows (an odd number, three or more, then
// a line end); 0 where they open none.
std::size_t textBlockQuotes(std::string_view afterQuote);

class DelphiParser : public Parser {
public:
    DelphiParser();

private:
    void handleQuote(unsigned char ch, std::string_view chs);
    void handleParen(unsigned char ch, std::string_view chs);
    void handleBrace(unsigned char ch, std::string_view chs);
    void handleSlash(unsigned char ch, std::string_view chs);
    void handleDollar(unsigned char ch, std::string_view chs);
    void handlePercent(unsigned char ch, std::string_view chs);
    void handleDecimal(unsigned char ch, std::string_view chs);
    void handleLiteral(unsigned char ch, std::string_view chs);
    void handleLiteralClosed(unsigned char ch, std::string_view chs);
    void handleTextBlock(unsigned char ch, std::string_view chs);
    void handleTextBlockLineStart(unsigned char ch, std::string_view chs);
    void handleTextBlockCloser(unsigned char ch, std::string_view chs);
    // Whether the line after this line end may hold the text block's closer: its blanks,
    // then as many quotes as opened the block. Lines that cannot are read as the block's
    // text without a look at each of their first bytes.
    bool closerMayFollow(std::string_view lineEnd) const;
    void handlePunctuation(unsigned char ch, std::string_view chs);
    void handleAsmNumber(unsigned char ch, std::string_view chs);

    Element classifyWord(std::string_view word);
    // A word that is in a table, or that stands where directives may: what it is there.
    Element classifyInPlace(std::string_view word, delphi::WordKind kind, std::string_view after);
    // Context kept from a reserved word.
    void enterReserved(delphi::WordKind kind);
    // The place after a ";" at bracket depth 0.
    void endClause();
    // For a word whose place is the next token: whether what follows makes it a keyword.
    bool keywordByWhatFollows(delphi::WordKind kind, std::string_view after) const;

    // Takes the E at `chs` into the number as its exponent's if a digit follows it and its sign.
    bool openExponent(unsigned char ch, std::string_view chs);

    std::size_t blockQuotes_ = 0; // how many quotes opened the text block, and close it
    std::size_t closerLeft_ = 0;  // quotes of the text block's closer still to come

    // Where the words stand, for the directives.
    enum class Place : std::uint8_t {
        code,               // no directive's place
        propertyName,       // right after "property"
        property,           // the rest of a property declaration
        heading,            // a routine heading, up to its ";"
        directives,         // after the heading's ";" or an item's: a directive starts an item
        directiveItem,      // an item's arguments, up to its ";"
        afterArrayProperty, // right after an array property's ";": "default" may follow
        typeHead,           // right after "class" or "record"
    };
    Place place_ = Place::code;
    // Outside every place of directives, brackets and ";" change nothing: plain text then.
    void setPlace(Place place) {
        place_ = place;
        setQuiet(place == Place::code);
    }
    std::size_t depth_ = 0;      // brackets open since the place began
    bool arrayProperty_ = false; // the property declaration has its brackets
    bool externalItem_ = false;  // the directive item is "external"'s
    bool asm_ = false;           // inside "asm" ... "end"
};

} // namespace tintwell
