#include "Parser.h"

#include <cstring>

#include "CharClass.h"

namespace tintwell {

Parser::Parser(std::uint8_t caseSensitive_, const KeywordSet& keywords_)
    : keywords(keywords_), caseSensitive(caseSensitive_) {
    handlers.fill(&Parser::handleNothing);
    handlers[0] = &Parser::handleWord;
}

void Parser::run(const char* text, TokenList& list) {
    run(text ? std::string_view(text, std::strlen(text)) : std::string_view(), list);
}

void Parser::run(std::string_view text, TokenList& list) {
    tokens = &list;
    list.reserveText(text.size());
    enterState(unclassified, {});
    pending.reserve(reservation);
    for (char c : text) feed(static_cast<unsigned char>(c));
    finish();
}

void Parser::feed(unsigned char ch) {
    const char c = static_cast<char>(ch);
    (this->*handlers[state])(ch, std::string_view(&c, 1));
}

void Parser::enterState(std::uint8_t newState, std::string_view text) {
    state = newState;
    pending.assign(text);
}

void Parser::emit(Element element, std::string_view text) { tokens->append(element, text); }

void Parser::flushNormal() {
    if (!pending.empty()) emit(Element::Normal, pending);
}

void Parser::resetToBetween() {
    enterState(unclassified, {});
    pending.reserve(reservation);
}

Element Parser::elementAtEnd() const {
    return state == unclassified ? Element::Normal : elementFromInt(state);
}

void Parser::finish() {
    if (pending.empty()) return;
    if (state == static_cast<std::uint8_t>(Element::Normal))
        classifyWord();
    else
        emit(elementAtEnd(), pending);
    pending.clear();
}

void Parser::classifyWord() {
    bool keyword;
    if (caseSensitive) {
        keyword = keywords.contains(pending);
    } else if (pending.size() > keywords.longest()) {
        keyword = false;
    } else {
        lowered_.assign(pending);
        for (char& c : lowered_) c = static_cast<char>(chars::toLower(static_cast<unsigned char>(c)));
        keyword = keywords.contains(lowered_);
    }
    emit(keyword ? Element::Keyword : Element::Normal, pending);
}

void Parser::handleWord(unsigned char ch, std::string_view chs) {
    if (chars::isWordChar(ch)) {
        pending.push_back(static_cast<char>(ch));
        return;
    }
    classifyWord();
    resetToBetween();
    // The ending byte starts the plain text without being looked at: a quote or "/" right
    // after a word opens nothing.
    pending.assign(chs);
}

void Parser::handleNothing(unsigned char, std::string_view) {}

} // namespace tintwell
