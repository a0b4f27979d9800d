#include "CppParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

constexpr std::string_view lineCloser = "\r";
constexpr std::string_view blockCloser = "*/";

using chars::byteSet;
using chars::ByteSet;

// Bytes each handler only appends (see Parser::appendOnly).
constexpr ByteSet plainBetween = byteSet([](unsigned char c) {
    return !chars::isWordStart(c) && !chars::isDigit(c) && c != '"' && c != '\'' && c != '#' &&
           c != '/';
});
constexpr bool decimalPart(unsigned char c) {
    const unsigned char u = chars::toUpper(c);
    return chars::isDigit(c) || c == '.' || u == 'L' || u == 'E';
}
constexpr ByteSet decimalNumber = byteSet(decimalPart);
constexpr ByteSet hexNumber = byteSet([](unsigned char c) {
    const unsigned char u = chars::toUpper(c);
    return decimalPart(c) || (u >= 'A' && u <= 'F');
});
// Inside a literal with no backslash pending: anything but its quote and a backslash.
constexpr ByteSet stringBody = byteSet([](unsigned char c) { return c != '"' && c != '\\'; });
constexpr ByteSet charBody = byteSet([](unsigned char c) { return c != '\'' && c != '\\'; });
// Inside a block comment with no "*" pending.
constexpr ByteSet blockBody = byteSet([](unsigned char c) { return c != '*'; });

} // namespace

CppParser::CppParser() : Parser(1, CppKeywords) {
    install(stateOf(Element::Numbers), &CppParser::handleNumber);
    install(stateOf(Element::Text), &CppParser::handleText);
    install(stateOf(Element::Comment), &CppParser::handleComment);
    install(stateOf(Element::Pragma), &CppParser::handlePragma);
    install(unclassified, &CppParser::handleBetween);
}

Element CppParser::elementAtEnd() const {
    // A "/" still waiting for its second byte opened no comment.
    if (state == stateOf(Element::Comment) && pending == "/") return Element::Normal;
    return Parser::elementAtEnd();
}

void CppParser::handleBetween(unsigned char ch, std::string_view chs) {
    if (chars::isWordStart(ch)) {
        startToken(Element::Normal, chs);
        appendOnly(chars::wordChars);
    } else if (chars::isDigit(ch)) {
        startToken(Element::Numbers, chs);
        appendOnly(decimalNumber);
    } else if (ch == '"' || ch == '\'') {
        startToken(Element::Text, chs);
        closer.assign(chs);
        backslashRun_ = 0;
        appendOnly(ch == '"' ? stringBody : charBody);
    } else if (ch == '#') {
        startToken(Element::Pragma, chs);
        pragmaLastNonWhite_ = ch;
    } else if (ch == '/') {
        startToken(Element::Comment, chs);
    } else {
        pending.append(chs);
        appendOnly(plainBetween);
    }
}

void CppParser::handleNumber(unsigned char ch, std::string_view chs) {
    const unsigned char u = chars::toUpper(ch);
    const bool goesOn = chars::isDigit(ch) || u == 'L' || ch == '.' || u == 'E' ||
                        (u == 'X' && pending == "0") ||
                        (u >= 'A' && u <= 'F' && pending.size() >= 2 && pending[0] == '0' &&
                         (pending[1] == 'X' || pending[1] == 'x'));
    if (goesOn) {
        pending.append(chs);
        const bool hex =
            pending.size() >= 2 && pending[0] == '0' && (pending[1] == 'X' || pending[1] == 'x');
        appendOnly(hex ? hexNumber : decimalNumber);
        return;
    }
    emit(Element::Numbers, pending);
    resetToBetween();
    emit(Element::Normal, chs);
}

void CppParser::handleText(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == static_cast<unsigned char>(closer[0])) {
        // An odd run of backslashes before the quote escapes it.
        if (backslashRun_ % 2 == 0) {
            emit(Element::Text, pending);
            resetToBetween();
            return;
        }
    }
    backslashRun_ = ch == '\\' ? backslashRun_ + 1 : 0;
    if (backslashRun_ == 0) appendOnly(closer[0] == '"' ? stringBody : charBody);
}

void CppParser::handleComment(unsigned char ch, std::string_view chs) {
    if (pending.size() == 1) { // undecided: "/" alone
        pending.append(chs);
        if (ch == '*') {
            closer = blockCloser;
            matched = 0;
            appendOnly(blockBody);
        } else if (ch == '/') {
            closer = lineCloser;
            matched = 0;
            appendOnly(chars::notLineEnd);
        } else {
            emit(Element::Normal, pending);
            resetToBetween();
        }
        return;
    }
    if (closer.size() == lineCloser.size()) { // the line closer is the only one-byte one
        if (chars::isLineEnd(ch)) {
            emit(Element::Comment, pending);
            resetToBetween();
            pending.assign(chs);
        } else {
            pending.append(chs);
            appendOnly(chars::notLineEnd);
        }
        return;
    }
    pending.append(chs);
    if (ch == static_cast<unsigned char>(closer[static_cast<std::size_t>(matched)]))
        ++matched;
    else
        matched = ch == static_cast<unsigned char>(closer[0]) ? 1 : 0;
    if (matched == static_cast<std::int32_t>(closer.size())) {
        emit(Element::Comment, pending);
        resetToBetween();
    } else if (matched == 0) {
        appendOnly(blockBody);
    }
}

void CppParser::handlePragma(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch) && pragmaLastNonWhite_ != '\\') {
        emit(Element::Pragma, pending);
        resetToBetween();
        pending.append(chs);
        return;
    }
    pending.append(chs);
    if (!chars::isWhite(ch)) pragmaLastNonWhite_ = ch;
}

} // namespace tintwell
