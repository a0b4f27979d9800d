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

    // Takes the E at `chs` into the number as its exponent's if a digit follows it and its sign.
    bool openExponent(unsigned char ch, std::string_view chs);

    std::size_t blockQuotes_ = 0; // how many quotes opened the text block, and close it
    std::size_t closerLeft_ = 0;  // quotes of the text block's closer still to come
};

} // namespace tintwell
