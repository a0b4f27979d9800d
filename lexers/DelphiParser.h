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

protected:
    Element elementAtEnd() const override;

private:
    void handleBetween(unsigned char ch, std::string_view chs);
    void handleNumber(unsigned char ch, std::string_view chs);
    void handleText(unsigned char ch, std::string_view chs);
    void handleComment(unsigned char ch, std::string_view chs);
    void handlePragma(unsigned char ch, std::string_view chs);

    void decideComment(unsigned char ch, std::string_view chs);
    void matchCloser(unsigned char ch);

    // Quotes in the pending literal, counted as they come instead of recounted per byte.
    std::size_t quoteCount_ = 0;
};

} // namespace tintwell
