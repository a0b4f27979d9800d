// The Delphi lexer (Delphi 12, with the Free Pascal forms it shares). Words are looked up
// lowered (A to Z only) in DelphiKeywords, which mixes reserved words and directives; a word
// right after "&" is an escaped name and never a keyword ("&begin").
//  - Numbers: decimal digits and "_", a fraction only where a digit follows the "." (so
//    "1..10" is a range), an exponent only where a digit follows the E and its sign; "$" and a
//    hex digit open a hexadecimal number, "%" and 0 or 1 a binary one. A lone "$" or "%" is
//    plain text, and so is the "#" of a character code.
//  - Literals are apostrophe-quoted with doubled quotes inside, and end before the line end
//    when unclosed; touching literals ('a''b') are one. An odd number (three or more) of
//    quotes and a line end open a text block, which the first as many quotes closes that
//    stand on their line after blanks only.
//  - Comments are "{...}", "(*...*)" and "//..." and do not nest; "{$...}" and "(*$...*)"
//    are directives.
//  - The byte that ends a word or a number is read afresh: "Foo(*note*)" holds a comment.
// Deliberately not recognised: any mode switch after "asm".
#pragma once

#include "Parser.h"

namespace tintwell {

extern const KeywordSet DelphiKeywords;

class DelphiParser : public Parser {
public:
    DelphiParser();

private:
    void handleOpening(unsigned char ch, std::string_view chs);
    void handleDecimal(unsigned char ch, std::string_view chs);
    void handleLiteral(unsigned char ch, std::string_view chs);
    void handleLiteralClosed(unsigned char ch, std::string_view chs);
    void handleTextBlock(unsigned char ch, std::string_view chs);
    void handleTextBlockLineStart(unsigned char ch, std::string_view chs);

    void openQuoted(std::string_view chs);
    // Takes the exponent that starts at `ch` into the number if a digit follows it and its sign.
    bool takeExponent(unsigned char ch, std::string_view chs);

    std::size_t blockQuotes_ = 0; // how many quotes opened the text block, and close it
};

} // namespace tintwell
