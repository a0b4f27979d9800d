// The C++ lexer (C++23, and C through the same rules). It recognises words (keywords by
// CppKeywords, case-sensitively), preprocessing numbers, string and character literals with
// their encoding prefixes, raw literals, line and block comments, and preprocessor lines.
//  - A number is a preprocessing number: from a digit, or a "." before a digit, on through
//    digits, letters, "_" and "."; a "'" before a digit, letter or "_" (1'000); and a sign
//    right after e, E, p or P (1e-5, 0x1p+3). Suffixes, user-defined ones too, stay in it.
//  - A word that is exactly L, u, U or u8 right before a quote is the literal's prefix; R, LR,
//    uR, UR or u8R before a double quote opens a raw literal when a delimiter of at most 16
//    allowed bytes and "(" follow: it ends at ")" + delimiter + double quote, across lines.
//  - An identifier right after a literal's closing quote is its user-defined suffix and stays
//    in it ("abc"sv, R"(x)"_json, ""_km).
//  - An ordinary literal that is not closed on its line ends before the line end; a
//    backslash escapes the next byte, a CR LF pair as one, so a spliced literal goes on.
//  - A "#" anywhere opens a preprocessor line, which a backslash at its end (blanks after it
//    allowed) carries on to the next line, and only to the next: a blank line ends it. A
//    block comment opened on it carries it on to the end of the line where the comment
//    closes; literals and line comments on it hide what looks like an opener.
//  - A line comment whose line ends in a backslash (blanks after it allowed) goes on over
//    the next line, as a preprocessor line does.
//  - The byte that ends a word or a number is read afresh: "x//note" holds a comment.
//  - final and override are keywords after the name in a class head when the class body or
//    its bases follow ("struct S final : B"), and after a function declarator (after its ")",
//    cv and ref qualifiers and a bare noexcept) when the declaration ends or its body
//    follows; import and module are keywords as the first word of a declaration (after an
//    export at most) when a name, ":", "<", a double quote or ";" follows. Elsewhere they are
//    names. Each of these words, and the words they hang on (CppContextWords), is placed
//    when it closes: by the plain text before it, by a little state the last of them left,
//    and by a look at what follows; no other word changes that state.
// Deliberately not recognised: digraphs, trigraphs, and line splices outside literals,
// comments and preprocessor lines; a trailing return type before a virt-specifier.
#pragma once

#include "CppContextWords.h"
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
    void handleWordBeforeQuote(unsigned char ch, std::string_view chs);
    void handleNumber(unsigned char ch, std::string_view chs);
    void handleQuoted(unsigned char ch, std::string_view chs);
    void handleEscaped(unsigned char ch, std::string_view chs);
    void handleEscapedCr(unsigned char ch, std::string_view chs);
    void handleRawOpening(unsigned char ch, std::string_view chs);
    void handleRawLiteral(unsigned char ch, std::string_view chs);
    void handleCommentLine(unsigned char ch, std::string_view chs);
    void handleDirective(unsigned char ch, std::string_view chs);
    void handleDirectiveQuoted(unsigned char ch, std::string_view chs);
    void handleDirectiveComment(unsigned char ch, std::string_view chs);
    void handleStepToAfter(unsigned char ch, std::string_view chs);
    void handleSplice(unsigned char ch, std::string_view chs);
    void handleSpliceCr(unsigned char ch, std::string_view chs);

    // Opens a raw literal if a valid delimiter and "(" follow the double quote `chs`.
    bool openRawLiteral(std::string_view chs);
    // The closing quote `chs` ends the literal, or its suffix follows.
    void closeLiteral(std::string_view chs);
    // The backslash just appended may splice the line of state `body` to the next.
    void spliceFrom(State body);
    Element classifyWord(std::string_view word);
    // The element of `word`, of `kind`, in its place; keeps the context for the words after
    // it.
    Element placeWord(CppWord kind, std::string_view word);

    // What stands before a word.
    enum class Before : std::uint8_t {
        other,
        paren,       // ")", and at most a "&" or "&&" after it
        word,        // blanks only, right after the last word of CppContextWords
        wordAndRef,  // "&" or "&&" only, right after that word
        declaration, // ";", "{", "}", a comment or a preprocessor line, or the text's start
    };
    enum class ClassHead : std::uint8_t { none, key, named };
    Before standingBefore(std::string_view word) const;
    bool classHeadNamed(std::string_view word);

    State literal_ = 0;                // the literal an escape is in
    State spliced_ = 0;                // the state a backslash at a line end carries on
    State after_ = 0;                  // where handleStepToAfter goes
    char quote_ = 0;                   // the quote of a literal on a preprocessor line
    std::array<char, 17> rawCloser_{}; // ")" + the open raw literal's delimiter
    std::size_t rawCloserSize_ = 0;

    // The context of the words of CppContextWords, kept as they are read; no other word
    // changes it. Pointers into the text tell what stands right before a word.
    const char* contextText_ = nullptr;     // the end of the text the context is of
    const char* contextWordEnd_ = nullptr;  // the byte after the last such word
    const char* transparentEnd_ = nullptr;  // the line end after a line comment or directive
    bool declaratorGoesOn_ = false;         // that word may end a function declarator
    bool exportOpens_ = false;              // that word is an export opening a declaration
    ClassHead classHead_ = ClassHead::none; // after a class key, before its body or bases
    const char* classHeadFrom_ = nullptr;   // where the part of the head not yet read begins
};

} // namespace tintwell
