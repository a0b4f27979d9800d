#include "CppParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

// The lexer's own states.
enum : State {
    leadingZero = Parser::firstOwnState, // a number so far "0": an x makes it hexadecimal
    number,
    hexNumber,
    doubleQuoted,
    doubleQuotedEscape, // after a backslash inside "...": the next byte is taken as it is
    singleQuoted,
    singleQuotedEscape,
    slash, // a "/" waiting for its second byte: "*" or "/" opens a comment
    blockComment,
    directive,
    directiveBackslash,   // the last byte on the line that is not blank is a backslash
    directiveBackslashCr, // the CR after such a backslash, whose LF may follow
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(number, {{'0', leadingZero},
                                                                  {'"', doubleQuoted},
                                                                  {'\'', singleQuoted},
                                                                  {'#', directive},
                                                                  {'/', slash}});

constexpr ByteSet decimalNumber = byteSet([](unsigned char c) {
    const unsigned char u = chars::toUpper(c);
    return chars::isDigit(c) || c == '.' || u == 'L' || u == 'E';
});
constexpr ByteSet hexNumberBytes = chars::withHexLetters(decimalNumber);
constexpr ByteSet doubleQuotedBody = noneOf<'"', '\\'>;
constexpr ByteSet singleQuotedBody = noneOf<'\'', '\\'>;
constexpr ByteSet directiveBody = noneOf<'\r', '\n', '\\'>;
constexpr ByteSet afterBackslash = byteSet(
    [](unsigned char c) { return c == '\\' || c == ' ' || c == '\t' || c == '\v' || c == '\f'; });

} // namespace

CppParser::CppParser() : Parser(true, CppKeywords, starts) {
    using P = CppParser;
    using E = Element;
    // clang-format off
    // state               handler                         element      runs           closer
    row(leadingZero,          &P::handleLeadingZero,          E::Numbers);
    row(number,               &P::handleNumber,               E::Numbers,  &decimalNumber);
    row(hexNumber,            &P::handleNumber,               E::Numbers,  &hexNumberBytes);
    row(doubleQuoted,         &P::handleQuoted,               E::Text,     &doubleQuotedBody);
    row(doubleQuotedEscape,   &P::handleEscaped,              E::Text);
    row(singleQuoted,         &P::handleQuoted,               E::Text,     &singleQuotedBody);
    row(singleQuotedEscape,   &P::handleEscaped,              E::Text);
    row(slash,                &P::handleSlash,                E::Normal);
    row(blockComment,         &P::handleUntilCloser,          E::Comment,  &noneOf<'*'>, "*/");
    row(directive,            &P::handleDirective,            E::Pragma,   &directiveBody);
    row(directiveBackslash,   &P::handleDirectiveBackslash,   E::Pragma,   &afterBackslash);
    row(directiveBackslashCr, &P::handleDirectiveBackslashCr, E::Pragma);
    // clang-format on
}

void CppParser::handleLeadingZero(unsigned char ch, std::string_view chs) {
    if (chars::toUpper(ch) == 'X') {
        pending.append(chs);
        state = hexNumber;
    } else {
        handleAs(number, ch, chs);
    }
}

void CppParser::handleQuoted(unsigned char ch, std::string_view chs) {
    const unsigned char quote = state == doubleQuoted ? '"' : '\'';
    if (ch == quote) {
        endTokenWith(chs);
    } else {
        pending.append(chs);
        if (ch == '\\') state = state == doubleQuoted ? doubleQuotedEscape : singleQuotedEscape;
    }
}

void CppParser::handleEscaped(unsigned char, std::string_view chs) {
    pending.append(chs);
    state = state == doubleQuotedEscape ? doubleQuoted : singleQuoted;
}

void CppParser::handleSlash(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '*')
        state = blockComment;
    else if (ch == '/')
        state = lineComment;
    else
        endToken(); // "/=" and "/2" are one plain token: the byte is not looked at again
}

void CppParser::handleDirective(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) {
        endTokenBefore(chs);
    } else {
        pending.append(chs);
        if (ch == '\\') state = directiveBackslash;
    }
}

void CppParser::handleDirectiveBackslash(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '\r')
        state = directiveBackslashCr;
    else if (!afterBackslash[ch])
        state = directive; // an LF continues the line; anything else is more of it
}

void CppParser::handleDirectiveBackslashCr(unsigned char ch, std::string_view chs) {
    if (ch == '\n') {
        pending.append(chs);
        state = directive;
    } else {
        handleAs(directive, ch, chs); // a second line end is a blank line: the line ends
    }
}

} // namespace tintwell
