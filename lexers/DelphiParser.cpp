#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

constexpr auto stateOf(Element e) { return static_cast<std::uint8_t>(e); }

constexpr char quote = '\'';
constexpr std::string_view braceCloser = "}";
constexpr std::string_view lineCloser = "\r";
constexpr std::string_view parenStarCloser = "*)";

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

void DelphiParser::startToken(Element element, std::string_view chs) {
    flushNormal();
    state = stateOf(element);
    pending.assign(chs);
}

void DelphiParser::handleBetween(unsigned char ch, std::string_view chs) {
    if (chars::isWordStart(ch)) {
        startToken(Element::Normal, chs);
    } else if (chars::isDigit(ch) || ch == '$') {
        startToken(Element::Numbers, chs);
    } else if (ch == quote) {
        startToken(Element::Text, chs);
        quoteCount_ = 1;
    } else if (ch == '(' || ch == '/' || ch == '{') {
        closer.clear();
        matched = 0;
        startToken(Element::Comment, chs);
    } else {
        pending.append(chs);
    }
}

void DelphiParser::handleNumber(unsigned char ch, std::string_view chs) {
    const unsigned char u = chars::toUpper(ch);
    if (chars::isDigit(ch) || ch == '.' || u == 'E' ||
        (u >= 'A' && u <= 'F' && pending.front() == '$')) {
        pending.append(chs);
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
    } else if (quoteCount_ % 2 == 1) {
        pending.append(chs);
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
            return;
        }
        matchCloser(ch); // the first body byte already counts: "{}" is complete
    } else if (opener == '/' && ch == '/') {
        closer = lineCloser;
        pending.append(chs);
    } else if (opener == '(' && ch == '*') {
        closer = parenStarCloser;
        pending.append(chs); // completes the opener: "(*)" stays open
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
    }
}

} // namespace tintwell
