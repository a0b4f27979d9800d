// The C++ lexer. It recognises words (keywords by CppKeywords, case-sensitively), numbers,
// string and character literals, line and block comments, and preprocessor lines.
// Deliberately simple, one byte at a time and without look-ahead:
//  - a "/" or quote directly after a word is plain text; a "#" anywhere opens a
//    preprocessor line, which a backslash at its end carries on to the next line;
//  - numbers take digits, ".", L and E in either case, an x after a lone 0 and hex digits
//    after 0x; no sign and no U suffix, so 1E-5 is three tokens;
//  - the wide-literal prefix L" is not recognised: the L ends as a word.
#pragma once

#include "Parser.h"

namespace tintwell {

extern const KeywordSet CppKeywords;

class CppParser : public Parser {
public:
    CppParser();

protected:
    Element elementAtEnd() const override;

private:
    void handleBetween(unsigned char ch, std::string_view chs);
    void handleNumber(unsigned char ch, std::string_view chs);
    void handleText(unsigned char ch, std::string_view chs);
    void handleComment(unsigned char ch, std::string_view chs);
    void handlePragma(unsigned char ch, std::string_view chs);

    // Backslashes directly before the current end of a literal, counted as they come so the
    // closing-quote test needs no walk back over the literal.
    std::size_t backslashRun_ = 0;
    // The last byte of a preprocessor line that is not white space, carried along for the
    // same reason: a long run of continued blank lines stays linear.
    unsigned char pragmaLastNonWhite_ = '#';
};

} // namespace tintwell
