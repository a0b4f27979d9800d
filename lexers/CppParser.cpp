#include "CppParser.h"

#include "CharClass.h"

#include <algorithm>

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

// Bytes that open a token or not by the byte after them.
enum : State { slash = Parser::firstDecider, dot };

// The lexer's own states.
enum : State {
    number = Parser::firstOwnState,
    doubleQuoted,
    singleQuoted,
    escaped,    // the byte after a backslash in a literal
    escapedCr,  // an escaped CR, whose LF is escaped with it
    rawOpening, // a raw literal's delimiter, up to its "("
    rawLiteral,
    blockCommentOpened, // "/" before its "*", which cannot start the closer: "/*/" is open
    blockComment,
    directive,
    directiveBackslash,   // the last byte on the line that is not blank is a backslash
    directiveBackslashCr, // the CR after such a backslash, whose LF may follow
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(
    number,
    {{'"', doubleQuoted}, {'\'', singleQuoted}, {'#', directive}, {'/', slash}, {'.', dot}});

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
constexpr bool isExponentMark(char c) {
    return c == 'e' || c == 'E' || c == 'p' || c == 'P';
}

} // namespace

bool isRawPrefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

std::optional<std::string_view> rawDelimiter(std::string_view afterQuote) {
    const std::string_view head = afterQuote.substr(0, maxRawDelimiter + 1);
    const auto end = std::find_if(head.begin(), head.end(), [](char c) {
        return notInRawDelimiter[static_cast<unsigned char>(c)];
    });
    if (end == head.end() || *end != '(') return std::nullopt;
    return head.substr(0, static_cast<std::size_t>(end - head.begin()));
}

std::size_t rawLiteralEnd(std::string_view text, std::size_t from, std::string_view delimiter) {
    for (std::size_t at = text.find(')', from); at != std::string_view::npos;
         at = text.find(')', at + 1)) {
        if (text.substr(at + 1, delimiter.size()) == delimiter &&
            at + 1 + delimiter.size() < text.size() && text[at + 1 + delimiter.size()] == '"')
            return at + delimiter.size() + 2;
    }
    return std::string_view::npos;
}

CppParser::CppParser() : Parser(true, CppKeywords, starts) {
    using P = CppParser;
    using E = Element;
    decider(slash, &P::handleSlash);
    decider(dot, &P::handleDot);
    wordEnd(quotes, &P::handleWordBeforeQuote);
    // clang-format off
    // state               handler                         element      runs           closer
    row(number,               &P::handleNumber,               E::Numbers,  &numberBytes);
    row(doubleQuoted,         &P::handleQuoted,               E::Text,     &doubleQuotedBody);
    row(singleQuoted,         &P::handleQuoted,               E::Text,     &singleQuotedBody);
    row(escaped,              &P::handleEscaped,              E::Text);
    row(escapedCr,            &P::handleEscapedCr,            E::Text);
    row(rawOpening,           &P::handleRawOpening,           E::Text,     &noneOf<'('>);
    row(rawLiteral,           &P::handleUntilCloser,          E::Text,     &noneOf<')'>);
    row(blockCommentOpened,   &P::handleStep,                 E::Comment,  nullptr,      {}, blockComment);
    row(blockComment,         &P::handleUntilCloser,          E::Comment,  &noneOf<'*'>, "*/");
    row(directive,            &P::handleDirective,            E::Pragma,   &directiveBody);
    row(directiveBackslash,   &P::handleDirectiveBackslash,   E::Pragma,   &afterBackslash);
    row(directiveBackslashCr, &P::handleDirectiveBackslashCr, E::Pragma);
    // clang-format on
}

void CppParser::handleSlash(unsigned char, std::string_view chs) {
    const int next = peek(chs);
    if (next == '/')
        startToken(lineComment, chs);
    else if (next == '*')
        startToken(blockCommentOpened, chs);
    else
        pending.append(chs);
}

void CppParser::handleDot(unsigned char, std::string_view chs) {
    if (chars::isDigit(static_cast<unsigned char>(peek(chs))))
        startToken(number, chs);
    else
        pending.append(chs);
}

void CppParser::handleNumber(unsigned char ch, std::string_view chs) {
    const bool goesOn = numberBytes[ch] ||
                        (ch == '\'' && chars::isWordChar(static_cast<unsigned char>(peek(chs)))) ||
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
        if (ch == '\\') {
            literal_ = state;
            state = escaped;
        }
    }
}

void CppParser::handleEscaped(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    state = ch == '\r' ? State{escapedCr} : literal_;
}

void CppParser::handleEscapedCr(unsigned char ch, std::string_view chs) {
    if (ch == '\n') {
        pending.append(chs); // a backslash before CR LF splices the line
        state = literal_;
    } else {
        handleAs(literal_, ch, chs);
    }
}

void CppParser::handleRawOpening(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '(') state = rawLiteral;
}

void CppParser::handleWordBeforeQuote(unsigned char ch, std::string_view chs) {
    if (isEncodingPrefix(pending)) {
        pending.append(chs);
        state = ch == '"' ? doubleQuoted : singleQuoted;
    } else if (!(ch == '"' && isRawPrefix(pending) && openRawLiteral(chs))) {
        endTokenThenRescan(ch, chs);
    }
}

bool CppParser::openRawLiteral(std::string_view chs) {
    const std::optional<std::string_view> found = rawDelimiter(ahead(chs, maxRawDelimiter + 1));
    if (!found) return false;
    const std::string_view delimiter = *found;
    rawCloser_[0] = ')';
    std::copy(delimiter.begin(), delimiter.end(), rawCloser_.begin() + 1);
    rawCloser_[delimiter.size() + 1] = '"';
    setCloser(rawLiteral, std::string_view(rawCloser_.data(), delimiter.size() + 2));
    pending.append(chs);
    state = rawOpening;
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
