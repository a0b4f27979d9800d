#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

constexpr char quote = '\'';

// The lexer's own states.
enum : State {
    number = Parser::firstOwnState,
    hexNumber,
    literal,       // inside an open literal: an odd number of quotes so far
    literalClosed, // after a closing quote, which a next quote would turn into a doubled one
    parenOpened,   // "(" waiting for "*"
    slashOpened,   // "/" waiting for "/"
    braceOpened,   // "{" waiting for its first body byte: "$" makes it a directive
    braceComment,
    parenStarComment,
    directive,
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(number, {{'$', hexNumber},
                                                                  {quote, literal},
                                                                  {'(', parenOpened},
                                                                  {'/', slashOpened},
                                                                  {'{', braceOpened}});

constexpr ByteSet decimalNumber = chars::byteSet(
    [](unsigned char c) { return chars::isDigit(c) || c == '.' || chars::toUpper(c) == 'E'; });
constexpr ByteSet hexNumberBytes = chars::withHexLetters(decimalNumber);

} // namespace

DelphiParser::DelphiParser() : Parser(false, DelphiKeywords, starts) {
    using P = DelphiParser;
    using E = Element;
    // clang-format off
    // state           handler                  element     runs              sequence, next
    row(number,           &P::handleNumber,        E::Numbers, &decimalNumber);
    row(hexNumber,        &P::handleNumber,        E::Numbers, &hexNumberBytes);
    row(literal,          &P::handleLiteral,       E::Text,    &noneOf<quote>);
    row(literalClosed,    &P::handleLiteralClosed, E::Text);
    row(parenOpened,      &P::handleOpener,        E::Normal,  nullptr,          "*", parenStarComment);
    row(slashOpened,      &P::handleOpener,        E::Normal,  nullptr,          "/", lineComment);
    row(braceOpened,      &P::handleBraceOpened,   E::Comment);
    row(braceComment,     &P::handleUntilCloser,   E::Comment, &noneOf<'}'>,     "}");
    row(parenStarComment, &P::handleUntilCloser,   E::Comment, &noneOf<'*'>,     "*)");
    row(directive,        &P::handleUntilCloser,   E::Pragma,  &noneOf<'}'>,     "}");
    // clang-format on
}

void DelphiParser::handleLiteral(unsigned char ch, std::string_view chs) {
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

void DelphiParser::handleBraceOpened(unsigned char ch, std::string_view chs) {
    if (ch == '$') {
        pending.append(chs);
        state = directive;
    } else {
        handleAs(braceComment, ch, chs); // the first body byte already counts: "{}" ends
    }
}

} // namespace tintwell
