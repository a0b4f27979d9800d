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
    opening = Parser::firstOwnState, // "/" and "." decide by the next byte what they open
    number,
    doubleQuoted,
    singleQuoted,
    rawLiteral,
    blockComment,
    directive,
    directiveBackslash,   // the last byte on the line that is not blank is a backslash
    directiveBackslashCr, // the CR after such a backslash, whose LF may follow
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(
    number,
    {{'"', doubleQuoted}, {'\'', singleQuoted}, {'#', directive}, {'/', opening}, {'.', opening}});

constexpr ByteSet numberBytes =
    byteSet([](unsigned char c) { return chars::isWordChar(c) || c == '.'; });
constexpr ByteSet doubleQuotedBody = noneOf<'"', '\\', '\r', '\n'>;
constexpr ByteSet singleQuotedBody = noneOf<'\'', '\\', '\r', '\n'>;
constexpr ByteSet directiveBody = noneOf<'\r', '\n', '\\'>;
constexpr ByteSet afterBackslash = byteSet(
    [](unsigned char c) { return c == '\\' || c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
constexpr ByteSet quotes = byteSet([](unsigned char c) { return c == '"' || c == '\''; });

// A raw literal's delimiter: at most 16 bytes, none of them one of these.
constexpr std::size_t maxRawDelimiter = 16;
constexpr ByteSet notInRawDelimiter = byteSet([](unsigned char c) {
    return c == ' ' || c == '(' || c == ')' || c == '\\' || c == '"' || c == '\t' || c == '\v' ||
           c == '\f' || c == '\r' || c == '\n';
});

bool isEncodingPrefix(std::string_view word) {
    return word == "L" || word == "u" || word == "U" || word == "u8";
}
bool isRawPrefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}
constexpr bool isExponentMark(char c) {
    return c == 'e' || c == 'E' || c == 'p' || c == 'P';
}

} // namespace

CppParser::CppParser() : Parser(true, CppKeywords, starts) {
    using P = CppParser;
    using E = Element;
    decider(opening, &P::handleOpening);
    wordEnd(quotes, &P::handleWordBeforeQuote);
    // clang-format off
    // state               handler                         element      runs           closer
    row(number,               &P::handleNumber,               E::Numbers,  &numberBytes);
    row(doubleQuoted,         &P::handleQuoted,               E::Text,     &doubleQuotedBody);
    row(singleQuoted,         &P::handleQuoted,               E::Text,     &singleQuotedBody);
    row(rawLiteral,           &P::handleRawLiteral,           E::Text,     &noneOf<')'>);
    row(blockComment,         &P::handleUntilCloser,          E::Comment,  &noneOf<'*'>, "*/");
    row(directive,            &P::handleDirective,            E::Pragma,   &directiveBody);
    row(directiveBackslash,   &P::handleDirectiveBackslash,   E::Pragma,   &afterBackslash);
    row(directiveBackslashCr, &P::handleDirectiveBackslashCr, E::Pragma);
    // clang-format on
}

void CppParser::handleOpening(unsigned char ch, std::string_view chs) {
    const int next = peek();
    if (ch == '.') {
        if (next >= 0 && chars::isDigit(static_cast<unsigned char>(next)))
            startToken(number, chs);
        else
            pending.append(chs);
    } else if (next == '/') {
        startToken(lineComment, chs);
    } else if (next == '*') {
        startToken(blockComment, chs);
        takeAhead(1); // the opener's "*" cannot be the start of its closer: "/*/" is open
    } else {
        pending.append(chs);
    }
}

void CppParser::handleNumber(unsigned char ch, std::string_view chs) {
    const int next = peek();
    const bool goesOn =
        numberBytes[ch] ||
        (ch == '\'' && next >= 0 && chars::isWordChar(static_cast<unsigned char>(next))) ||
        ((ch == '+' || ch == '-') && isExponentMark(pending.back()));
    if (goesOn)
        pending.append(chs);
    else
        endTokenThenRescan(ch, chs);
}

void CppParser::handleQuoted(unsigned char ch, std::string_view chs) {
    const unsigned char quote = state == doubleQuoted ? '"' : '\'';
    if (ch == quote) {
        endTokenWith(chs);
    } else if (chars::isLineEnd(ch)) {
        endTokenThenRescan(ch, chs); // an unclosed literal stays on its line
    } else {
        pending.append(chs);
        if (ch == '\\') takeAhead(peek() == '\r' && peek(1) == '\n' ? 2 : peek() >= 0 ? 1 : 0);
    }
}

void CppParser::handleRawLiteral(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch != ')') return;
    const std::string_view after = ahead(rawDelimiter_.size() + 1);
    if (after.size() == rawDelimiter_.size() + 1 && after.back() == '"' &&
        after.substr(0, rawDelimiter_.size()) == rawDelimiter_) {
        takeAhead(after.size());
        endToken();
    }
}

void CppParser::handleWordBeforeQuote(unsigned char ch, std::string_view chs) {
    if (isEncodingPrefix(pending)) {
        pending.append(chs);
        state = ch == '"' ? doubleQuoted : singleQuoted;
    } else if (ch == '"' && isRawPrefix(pending) && openRawLiteral(chs)) {
        state = rawLiteral;
    } else {
        endTokenThenRescan(ch, chs);
    }
}

bool CppParser::openRawLiteral(std::string_view chs) {
    const std::string_view after = ahead(maxRawDelimiter + 1);
    std::size_t length = 0;
    while (length < after.size() && !notInRawDelimiter[static_cast<unsigned char>(after[length])])
        ++length;
    if (length == after.size() || after[length] != '(') return false;
    pending.append(chs);
    rawDelimiter_ = after.substr(0, length);
    takeAhead(length + 1);
    return true;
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
