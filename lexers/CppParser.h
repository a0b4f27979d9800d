// The C++ lexer (C++23, and C through the same rules). It recognises words (keywords by
// CppKeywords, case-sensitively), preprocessing numbers, string and character literals with
// their encoding prefixes, raw literals, line and block comments, and preprocessor lines.
//  - A number is a preprocessing number: from a digit, or a "." before a digit, on through
//    digits, letters, "_" and "."; a "'" before a digit, letter or "_" (1'000); and a sign
//    right after e, E, p or P (1e-5, 0x1p+3). Suffixes, user-defined ones too, stay in it.
//  - A word that is exactly L, u, U or u8 right before a quote is the literal's prefix; R, LR,
//    uR, UR or u8R before a double quote opens a raw literal when a delimiter of at most 16
//    allowed bytes and "(" follow: it ends at ")" + delimiter + double quote, across lines.
//  - An ordinary literal that is not closed on its line ends before the line end; a
//    backslash escapes the next byte, a CR LF pair as one, so a spliced literal goes on.
//  - A "#" anywhere opens a preprocessor line, which a backslash at its end (blanks after it
//    allowed) carries on to the next line, and only to the next: a blank line ends it.
//  - The byte that ends a word or a number is read afresh: "x//note" holds a comment.
// Deliberately not recognised: digraphs, trigraphs, and line splices outside literals and
// preprocessor lines.
#pragma once

#include "Parser.h"

#include <array>
#include <optional>

namespace tintwell {

extern const KeywordSet CppKeywords;

// The raw literal's rules, which the language guess shares: `word` right before a double
// quote is a raw prefix; the delimiter the text after that quote opens the literal with
// (a view into it), none where it opens none; and where the literal ends, just past its
// ")" + delimiter + double quote, searching `text` from `from` (npos when it does not).
bool isRawPrefix(std::string_view word);
std::optional<std::string_view> rawDelimiter(std::string_view afterQuote);
std::size_t rawLiteralEnd(std::string_view text, std::size_t from, std::string_view delimiter);

class CppParser : public Parser {
public:
    CppParser();

private:
    void handleSlash(unsigned char ch, std::string_view chs);
    void handleDot(unsigned char ch, std::string_view chs);
    void handleNumber(unsigned char ch, std::string_view chs);
    void handleQuoted(unsigned char ch, std::string_view chs);
    void handleEscaped(unsigned char ch, std::string_view chs);
    void handleEscapedCr(unsigned char ch, std::string_view chs);
    void handleRawOpening(unsigned char ch, std::string_view chs);
    void handleWordBeforeQuote(unsigned char ch, std::string_view chs);
    void handleDirective(unsigned char ch, std::string_view chs);
    void handleDirectiveBackslash(unsigned char ch, std::string_view chs);
    void handleDirectiveBackslashCr(unsigned char ch, std::string_view chs);

    // Opens a raw literal if a valid delimiter and "(" follow the double quote `chs`.
    bool openRawLiteral(std::string_view chs);

    State literal_ = 0;                // the literal an escape is in
    std::array<char, 18> rawCloser_{}; // ")" + the open raw literal's delimiter + quote
};

} // namespace tintwell
