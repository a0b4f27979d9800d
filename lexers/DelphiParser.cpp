#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

constexpr char quote = '\'';

// The lexer's own states.
enum : State {
    opening = Parser::firstOwnState, // "$ % ( / { '" decide by what follows what they open
    decimal,
    fraction,
    exponent,
    hexNumber,
    binaryNumber,
    literal,            // inside an open literal: an odd number of quotes so far
    literalClosed,      // after a closing quote, which a next quote would turn into a doubled one
    textBlock,          // inside a text block's line
    textBlockLineStart, // blanks at the start of a text block's line: its closer may follow
    braceComment,
    parenStarComment,
    braceDirective,
    parenDirective,
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(decimal, {{'$', opening},
                                                                   {'%', opening},
                                                                   {quote, opening},
                                                                   {'(', opening},
                                                                   {'/', opening},
                                                                   {'{', opening}});

constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool isHexDigit(int c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

constexpr ByteSet decimalDigits = byteSet([](unsigned char c) { return isDigit(c) || c == '_'; });
constexpr ByteSet hexDigits = byteSet([](unsigned char c) { return isHexDigit(c) || c == '_'; });
constexpr ByteSet binaryDigits =
    byteSet([](unsigned char c) { return c == '0' || c == '1' || c == '_'; });
constexpr ByteSet literalBody = noneOf<quote, '\r', '\n'>;
constexpr ByteSet textBlockLine = noneOf<'\r', '\n'>;
constexpr ByteSet lineStartBlanks =
    byteSet([](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

// How many quotes stand in a row from the start of `s`.
std::size_t quotesAtStart(std::string_view s) {
    const std::size_t end = s.find_first_not_of(quote);
    return end == std::string_view::npos ? s.size() : end;
}

} // namespace

DelphiParser::DelphiParser() : Parser(false, DelphiKeywords, starts) {
    using P = DelphiParser;
    using E = Element;
    decider(opening, &P::handleOpening);
    escapeWordsAfter('&');
    // clang-format off
    // state             handler                       element     runs              closer
    row(decimal,            &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(fraction,           &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(exponent,           &P::handleRun,                E::Numbers, &decimalDigits);
    row(hexNumber,          &P::handleRun,                E::Numbers, &hexDigits);
    row(binaryNumber,       &P::handleRun,                E::Numbers, &binaryDigits);
    row(literal,            &P::handleLiteral,            E::Text,    &literalBody);
    row(literalClosed,      &P::handleLiteralClosed,      E::Text);
    row(textBlock,          &P::handleTextBlock,          E::Text,    &textBlockLine);
    row(textBlockLineStart, &P::handleTextBlockLineStart, E::Text,    &lineStartBlanks);
    row(braceComment,       &P::handleUntilCloser,        E::Comment, &noneOf<'}'>,     "}");
    row(parenStarComment,   &P::handleUntilCloser,        E::Comment, &noneOf<'*'>,     "*)");
    row(braceDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'}'>,     "}");
    row(parenDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'*'>,     "*)");
    // clang-format on
}

void DelphiParser::handleOpening(unsigned char ch, std::string_view chs) {
    const int next = peek();
    switch (ch) {
    case '$':
        if (isHexDigit(next)) return startToken(hexNumber, chs);
        break;
    case '%':
        if (next == '0' || next == '1') return startToken(binaryNumber, chs);
        break;
    case '/':
        if (next == '/') return startToken(lineComment, chs);
        break;
    case '(':
        if (next != '*') break;
        // The opener's "*" cannot start its closer: "(*)" is open.
        startToken(peek(1) == '$' ? parenDirective : parenStarComment, chs);
        return takeAhead(1);
    case '{':
        // The first byte after "{" may already close it: "{}" is a whole comment.
        startToken(next == '$' ? braceDirective : braceComment, chs);
        return;
    case quote:
        return openQuoted(chs);
    }
    pending.append(chs);
}

void DelphiParser::openQuoted(std::string_view chs) {
    const std::string_view rest = ahead(static_cast<std::size_t>(-1));
    const std::size_t quotes = 1 + quotesAtStart(rest);
    const int after = quotes - 1 < rest.size() ? static_cast<unsigned char>(rest[quotes - 1]) : -1;
    if (quotes >= 3 && quotes % 2 == 1 && (after == '\r' || after == '\n')) {
        startToken(textBlock, chs);
        takeAhead(quotes - 1);
        blockQuotes_ = quotes;
    } else {
        startToken(literal, chs);
    }
}

void DelphiParser::handleDecimal(unsigned char ch, std::string_view chs) {
    if (decimalDigits[ch]) {
        pending.append(chs);
    } else if (ch == '.' && state == decimal && isDigit(peek())) {
        pending.append(chs);
        state = fraction;
    } else if (!takeExponent(ch, chs)) {
        endTokenThenRescan(ch, chs);
    }
}

bool DelphiParser::takeExponent(unsigned char ch, std::string_view chs) {
    if (ch != 'e' && ch != 'E') return false;
    const int next = peek();
    const bool signed_ = next == '+' || next == '-';
    if (!isDigit(signed_ ? peek(1) : next)) return false;
    pending.append(chs);
    if (signed_) takeAhead(1);
    state = exponent;
    return true;
}

void DelphiParser::handleLiteral(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) return endTokenThenRescan(ch, chs); // unclosed: ends on its line
    pending.append(chs);
    if (ch == quote) state = literalClosed;
}

void DelphiParser::handleLiteralClosed(unsigned char ch, std::string_view chs) {
    if (ch == quote) {
        pending.append(chs); // a doubled quote: the literal goes on
        state = literal;
    } else {
        endTokenThenRescan(ch, chs);
    }
}

void DelphiParser::handleTextBlock(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (chars::isLineEnd(ch)) state = textBlockLineStart;
}

void DelphiParser::handleTextBlockLineStart(unsigned char ch, std::string_view chs) {
    if (ch == quote && quotesAtStart(ahead(blockQuotes_ - 1)) == blockQuotes_ - 1) {
        pending.append(chs);
        takeAhead(blockQuotes_ - 1);
        return endToken(); // quotes after the closer are read afresh
    }
    pending.append(chs);
    if (!lineStartBlanks[ch]) state = textBlock;
}

} // namespace tintwell
