// The C++ lexer. It recognises words (keywords by CppKeywords, case-sensitively), numbers,
// string and character literals, line and block comments, and preprocessor lines.
// Deliberately simple, one byte at a time and without look-ahead:
//  - a "/" or quote directly after a word is plain text; a "#" anywhere opens a
//    preprocessor line, which a backslash at its end (blanks after it allowed) carries on to
//    the next line, and only to the next: a blank line ends it;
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

private:
    void handleLeadingZero(unsigned char ch, std::string_view chs);
    void handleQuoted(unsigned char ch, std::string_view chs);
    void handleEscaped(unsigned char ch, std::string_view chs);
    void handleSlash(unsigned char ch, std::string_view chs);
    void handleDirective(unsigned char ch, std::string_view chs);
    void handleDirectiveBackslash(unsigned char ch, std::string_view chs);
    void handleDirectiveBackslashCr(unsigned char ch, std::string_view chs);
};

} // namespace tintwell
