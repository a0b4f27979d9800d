#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

constexpr char quote = '\'';
constexpr std::string_view braceCloser = "}";
constexpr std::string_view lineCloser = "\r";
constexpr std::string_view parenStarCloser = "*)";

using chars::byteSet;
using chars::ByteSet;

// Bytes each handler only appends (see Parser::appendOnly).
constexpr ByteSet plainBetween = byteSet([](unsigned char c) {
    return !chars::isWordStart(c) && !chars::isDigit(c) && c != '$' && c != quote && c != '(' &&
           c != '/' && c != '{';
});
constexpr bool decimalPart(unsigned char c) {
    return chars::isDigit(c) || c == '.' || chars::toUpper(c) == 'E';
}
constexpr ByteSet decimalNumber = byteSet(decimalPart);
constexpr ByteSet hexNumber = byteSet([](unsigned char c) {
    const unsigned char u = chars::toUpper(c);
    return decimalPart(c) || (u >= 'A' && u <= 'F');
});
// Inside an open literal (an odd number of quotes so far): anything but a quote.
constexpr ByteSet openLiteral = byteSet([](unsigned char c) { return c != quote; });
// Inside a brace comment or directive: anything but "}".
constexpr ByteSet braceBody = byteSet([](unsigned char c) { return c != '}'; });
// Inside a parenthesis-star comment with no "*" pending.
constexpr ByteSet parenStarBody = byteSet([](unsigned char c) { return c != '*'; });

} // namespace

DelphiParser::DelphiParser() : Parser(0, DelphiKeywords) {
    install(stateOf(Element::Numbers), &DelphiParser::handleNumber);
    install(stateOf(Element::Text), &DelphiParser::handleText);
    install(stateOf(Element::Comment), &DelphiParser::handleComment);
    install(stateOf(Element::Pragma), &DelphiParser::handlePragma);
    install(unclassified, &DelphiParser::handleBetween);
}

Element DelphiParser::elementAtEnd() const {
    // "(" or "/" still waiting for a second byte opened nothing; a lone "{" is a comment.
    if (state == stateOf(Element::Comment) && closer.empty() && pending != "{")
        return Element::Normal;
    return Parser::elementAtEnd();
}

void DelphiParser::handleBetween(unsigned char ch, std::string_view chs) {
    if (chars::isWordStart(ch)) {
        startToken(Element::Normal, chs);
        appendOnly(chars::wordChars);
    } else if (chars::isDigit(ch) || ch == '$') {
        startToken(Element::Numbers, chs);
        appendOnly(ch == '$' ? hexNumber : decimalNumber);
    } else if (ch == quote) {
        startToken(Element::Text, chs);
        quoteCount_ = 1;
        appendOnly(openLiteral);
    } else if (ch == '(' || ch == '/' || ch == '{') {
        closer.clear();
        matched = 0;
        startToken(Element::Comment, chs);
    } else {
        pending.append(chs);
        appendOnly(plainBetween);
    }
}

void DelphiParser::handleNumber(unsigned char ch, std::string_view chs) {
    const unsigned char u = chars::toUpper(ch);
    if (chars::isDigit(ch) || ch == '.' || u == 'E' ||
        (u >= 'A' && u <= 'F' && pending.front() == '$')) {
        pending.append(chs);
        appendOnly(pending.front() == '$' ? hexNumber : decimalNumber);
        return;
    }
    emit(Element::Numbers, pending);
    resetToBetween();
    emit(Element::Normal, chs);
}

void DelphiParser::handleText(unsigned char ch, std::string_view chs) {
    if (ch == quote) {
        pending.append(chs);
        ++quoteCount_;
        if (quoteCount_ % 2 == 1) appendOnly(openLiteral);
    } else if (quoteCount_ % 2 == 1) {
        pending.append(chs);
        appendOnly(openLiteral);
    } else {
        emit(Element::Text, pending);
        resetToBetween();
        handleBetween(ch, chs);
    }
}

void DelphiParser::matchCloser(unsigned char ch) {
    if (ch == static_cast<unsigned char>(closer[static_cast<std::size_t>(matched)]))
        ++matched;
    else
        matched = ch == static_cast<unsigned char>(closer[0]) ? 1 : 0;
    if (matched == static_cast<std::int32_t>(closer.size())) {
        emit(Element::Comment, pending);
        resetToBetween();
    } else if (matched == 0) {
        appendOnly(closer == braceCloser ? braceBody : parenStarBody);
    }
}

void DelphiParser::decideComment(unsigned char ch, std::string_view chs) {
    const char opener = pending[0];
    if (opener == '{') {
        closer = braceCloser;
        pending.append(chs);
        if (ch == '$') {
            state = stateOf(Element::Pragma);
            matched = 0;
            appendOnly(braceBody);
            return;
        }
        matchCloser(ch); // the first body byte already counts: "{}" is complete
    } else if (opener == '/' && ch == '/') {
        closer = lineCloser;
        pending.append(chs);
        appendOnly(chars::notLineEnd);
    } else if (opener == '(' && ch == '*') {
        closer = parenStarCloser;
        pending.append(chs); // completes the opener: "(*)" stays open
        appendOnly(parenStarBody);
    } else {
        emit(Element::Normal, pending);
        resetToBetween();
        handleBetween(ch, chs);
    }
}

void DelphiParser::handleComment(unsigned char ch, std::string_view chs) {
    if (closer.empty()) {
        decideComment(ch, chs);
    } else if (closer == lineCloser) {
        if (chars::isLineEnd(ch)) {
            emit(Element::Comment, pending);
            resetToBetween();
            pending.assign(chs);
        } else {
            pending.append(chs);
            appendOnly(chars::notLineEnd);
        }
    } else {
        pending.append(chs);
        matchCloser(ch);
    }
}

void DelphiParser::handlePragma(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '}') {
        emit(Element::Pragma, pending);
        resetToBetween();
    } else {
        appendOnly(braceBody);
    }
}

} // namespace tintwell
