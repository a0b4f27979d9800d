// The Delphi lexer. Words are looked up lowered (A to Z only) in DelphiKeywords, which mixes
// reserved words and directives; numbers start with a digit or "$" and take digits, points
// and E (and A to F after "$"); literals are apostrophe-quoted with doubled quotes inside;
// comments are "{...}", "(*...*)" and "//..." and do not nest; "{$...}" is a directive.
// Deliberately not recognised: "#13" character codes as literals (the "#" is plain text),
// signs in exponents, and any mode switch after "asm".
#pragma once

#include "Parser.h"

namespace tintwell {

extern const KeywordSet DelphiKeywords;

class DelphiParser : public Parser {
public:
    DelphiParser();

private:
    void handleLiteral(unsigned char ch, std::string_view chs);
    void handleLiteralClosed(unsigned char ch, std::string_view chs);
    void handleBraceOpened(unsigned char ch, std::string_view chs);
};

} // namespace tintwell
