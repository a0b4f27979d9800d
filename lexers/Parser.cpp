#include "Parser.h"

#include "CharClass.h"

#include <cstring>
#include <string>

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
    pending.bindSource(text);
    enterState(unclassified, {});
    pending.reserve(reservation);
    appendOnly_ = nullptr;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        // A run of bytes that the current handler declared it only appends: one step.
        if (appendOnly_ && appendOnlyRuns_ && (*appendOnly_)[static_cast<unsigned char>(*p)]) {
            const char* runStart = p;
            while (++p != end && (*appendOnly_)[static_cast<unsigned char>(*p)]) {
            }
            pending.append(std::string_view(runStart, static_cast<std::size_t>(p - runStart)));
            continue;
        }
        appendOnly_ = nullptr;
        cursor_ = p;
        feed(static_cast<unsigned char>(*p));
        ++p;
    }
    cursor_ = nullptr;
    finish();
}

void Parser::enterState(std::uint8_t newState, std::string_view text) {
    state = newState;
    pending.assign(text);
}

void Parser::emit(Element element, std::string_view text) {
    tokens->append(element, text);
}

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
    if (state == stateOf(Element::Normal))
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
        keyword = false; // too long to be a keyword, whatever its case
    } else {
        char lowered[KeywordSet::maxWordLength];
        for (std::size_t i = 0; i < pending.size(); ++i)
            lowered[i] = static_cast<char>(chars::toLower(static_cast<unsigned char>(pending[i])));
        keyword = keywords.contains(std::string_view(lowered, pending.size()));
    }
    emit(keyword ? Element::Keyword : Element::Normal, pending);
}

void Parser::handleWord(unsigned char ch, std::string_view chs) {
    if (chars::isWordChar(ch)) {
        pending.append(chs);
        appendOnly(chars::wordChars);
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
