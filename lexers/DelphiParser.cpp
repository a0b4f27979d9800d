#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

constexpr char quote = '\'';

// Bytes that open a token or not by what follows them.
enum : State { quoteByte = Parser::firstDecider, paren, brace, slash, dollar, percent };

// The lexer's own states.
enum : State {
    decimal = Parser::firstOwnState,
    fraction,
    exponentStart, // the sign or first digit after an exponent's E
    exponent,
    hexNumber,
    binaryNumber,
    literal,            // inside an open literal: an odd number of quotes so far
    literalClosed,      // after a closing quote, which a next quote would turn into a doubled one
    textBlock,          // inside a text block's line
    textBlockLineStart, // blanks at the start of a text block's line: its closer may follow
    textBlockCloser,    // the closing quotes
    parenOpened,        // "(" before its "*", which cannot start the closer: "(*)" is open
    parenDollarOpened,  // the same for "(*$"
    braceComment,
    parenStarComment,
    braceDirective,
    parenDirective,
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(
    decimal,
    {{quote, quoteByte}, {'(', paren}, {'{', brace}, {'/', slash}, {'$', dollar}, {'%', percent}});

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

std::size_t textBlockQuotes(std::string_view afterQuote) {
    const std::size_t quotes = 1 + quotesAtStart(afterQuote);
    const bool lineEnds = quotes - 1 < afterQuote.size() &&
                          chars::isLineEnd(static_cast<unsigned char>(afterQuote[quotes - 1]));
    return quotes >= 3 && quotes % 2 == 1 && lineEnds ? quotes : 0;
}

DelphiParser::DelphiParser() : Parser(false, DelphiKeywords, starts) {
    using P = DelphiParser;
    using E = Element;
    decider(quoteByte, &P::handleQuote);
    decider(paren, &P::handleParen);
    decider(brace, &P::handleBrace);
    decider(slash, &P::handleSlash);
    decider(dollar, &P::handleDollar);
    decider(percent, &P::handlePercent);
    escapeWordsAfter('&');
    // clang-format off
    // state             handler                       element     runs              closer
    row(decimal,            &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(fraction,           &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(exponentStart,      &P::handleStep,               E::Numbers, nullptr,          {},     exponent);
    row(exponent,           &P::handleRun,                E::Numbers, &decimalDigits);
    row(hexNumber,          &P::handleRun,                E::Numbers, &hexDigits);
    row(binaryNumber,       &P::handleRun,                E::Numbers, &binaryDigits);
    row(literal,            &P::handleLiteral,            E::Text,    &literalBody);
    row(literalClosed,      &P::handleLiteralClosed,      E::Text);
    row(textBlock,          &P::handleTextBlock,          E::Text,    &textBlockLine);
    row(textBlockLineStart, &P::handleTextBlockLineStart, E::Text,    &lineStartBlanks);
    row(textBlockCloser,    &P::handleTextBlockCloser,    E::Text);
    row(parenOpened,        &P::handleStep,               E::Comment, nullptr,          {},     parenStarComment);
    row(parenDollarOpened,  &P::handleStep,               E::Pragma,  nullptr,          {},     parenDirective);
    row(braceComment,       &P::handleUntilCloser,        E::Comment, &noneOf<'}'>,     "}");
    row(parenStarComment,   &P::handleUntilCloser,        E::Comment, &noneOf<'*'>,     "*)");
    row(braceDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'}'>,     "}");
    row(parenDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'*'>,     "*)");
    // clang-format on
}

void DelphiParser::handleQuote(unsigned char, std::string_view chs) {
    if (const std::size_t quotes = textBlockQuotes(ahead(chs, std::string_view::npos))) {
        blockQuotes_ = quotes;
        return startToken(textBlock, chs); // its other quotes start the block's first line
    }
    startToken(literal, chs);
}

void DelphiParser::handleParen(unsigned char, std::string_view chs) {
    if (peek(chs) != '*') return pending.append(chs);
    startToken(peek(chs, 1) == '$' ? parenDollarOpened : parenOpened, chs);
}

void DelphiParser::handleBrace(unsigned char, std::string_view chs) {
    // The first byte after "{" may already close it: "{}" is a whole comment.
    startToken(peek(chs) == '$' ? braceDirective : braceComment, chs);
}

void DelphiParser::handleSlash(unsigned char, std::string_view chs) {
    if (peek(chs) == '/')
        startToken(lineComment, chs);
    else
        pending.append(chs);
}

void DelphiParser::handleDollar(unsigned char, std::string_view chs) {
    if (isHexDigit(peek(chs)))
        startToken(hexNumber, chs);
    else
        pending.append(chs);
}

void DelphiParser::handlePercent(unsigned char, std::string_view chs) {
    const int next = peek(chs);
    if (next == '0' || next == '1')
        startToken(binaryNumber, chs);
    else
        pending.append(chs);
}

void DelphiParser::handleDecimal(unsigned char ch, std::string_view chs) {
    if (decimalDigits[ch]) {
        pending.append(chs);
    } else if (ch == '.' && state == decimal && isDigit(peek(chs))) {
        pending.append(chs);
        state = fraction;
    } else if (!openExponent(ch, chs)) {
        endTokenThenRescan(ch, chs);
    }
}

bool DelphiParser::openExponent(unsigned char ch, std::string_view chs) {
    if (ch != 'e' && ch != 'E') return false;
    const int next = peek(chs);
    if (!isDigit(next == '+' || next == '-' ? peek(chs, 1) : next)) return false;
    pending.append(chs);
    state = exponentStart;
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
    pending.append(chs);
    if (ch == quote && quotesAtStart(ahead(chs, blockQuotes_ - 1)) == blockQuotes_ - 1) {
        closerLeft_ = blockQuotes_ - 1;
        state = textBlockCloser;
    } else if (!lineStartBlanks[ch]) {
        state = textBlock;
    }
}

void DelphiParser::handleTextBlockCloser(unsigned char, std::string_view chs) {
    pending.append(chs);
    if (--closerLeft_ == 0) endToken(); // quotes after the closer are read afresh
}

} // namespace tintwell
