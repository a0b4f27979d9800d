#include "Parser.h"

#include "CharClass.h"

#include <cstring>

namespace tintwell {

namespace {

chars::ByteSet plainOf(const Parser::StartTable& starts) {
    return chars::byteSet([&](unsigned char c) { return starts[c] == Parser::between; });
}

} // namespace

Parser::Parser(bool caseSensitive, const KeywordSet& keywords, const StartTable& starts)
    : keywords_(keywords), caseSensitive_(caseSensitive), starts_(starts), plain_(plainOf(starts)) {
    for (std::size_t c = 0; c < plain_.size(); ++c) {
        afterWord_[c] = chars::isWordChar(static_cast<unsigned char>(c)) ? AfterWord::append
                        : plain_[c]                                      ? AfterWord::plain
                                                                         : AfterWord::rescan;
    }
    // clang-format off
    // state        handler                    element           runs
    row(between,     &Parser::handleBetween,     Element::Normal,  &plain_);
    row(word,        &Parser::handleWord,        Element::Normal,  &chars::wordChars);
    row(lineComment, &Parser::handleLineComment, Element::Comment, &chars::notLineEnd);
    // clang-format on
}

void Parser::run(const char* text, TokenList& list) {
    run(text ? std::string_view(text, std::strlen(text)) : std::string_view(), list);
}

void Parser::run(std::string_view text, TokenList& list) {
    list.reserveText(text.size());
    run(text, static_cast<TokenSink&>(list));
}

void Parser::run(std::string_view text, TokenSink& sink) {
    sink_ = &sink;
    joinNormal_ = sink.joinsRunsOf(Element::Normal);
    lex(text);
}

// The hot path of every text: plain text and the words in it, most of any text, read here
// without the state table, a run of plain bytes and a word per step. Returns where a byte
// that opens anything else stands, or the end. Inline in lex(): it is entered for every run
// between tokens, and a call of its own costs more than what it does for a short run.
[[gnu::always_inline]] inline const char* Parser::plainAndWords(const char* p, const char* end) {
    for (;;) {
        if (p == end) return p;
        // Often none (a word's end has taken it, or a token follows), which one look tells.
        if ((*plainNow_)[static_cast<unsigned char>(*p)]) {
            const char* const plainEnd = chars::skipRun(p + 1, end, *plainNow_);
            pending.append(std::string_view(p, static_cast<std::size_t>(plainEnd - p)));
            p = plainEnd;
            if (p == end) return p;
        }
        const char* start = p; // of the word
        if (const State starting = starts_[static_cast<unsigned char>(*p)]; starting != word) {
            if (const char* const q = plainBeforeOthers(p, end); q != p) {
                pending.append(std::string_view(p, static_cast<std::size_t>(q - p)));
                p = q;
                continue;
            }
            if (starting > lastDecider) return p; // a token of the language's own
            (this->*rows_[starting].handler)(static_cast<unsigned char>(*p),
                                             std::string_view(p, 1));
            ++p;
            if (state == between) continue; // the decider took the byte as plain text
            if (state != word) return p;    // it opened a token, whose state reads on
            // A word its decider let through (the plain text before it is handed on): read
            // on here, as any word.
            state = between;
            pending.clear();
        }
        const char* const wordEnd =
            chars::wordRuns.skipRanges<chars::wordRuns.ranges()>(start + 1, end);
        // A word that the byte after it may carry on (a literal's prefix) takes the table's way.
        if (wordEnd != end && afterWord_[static_cast<unsigned char>(*wordEnd)] == AfterWord::hook) {
            if (start == p) return p;
            state = word;
            pending.assign(std::string_view(start, 1));
            return p;
        }
        const std::string_view text(start, static_cast<std::size_t>(wordEnd - start));
        const Element element = wordElement(text);
        if (element == Element::Normal && joinNormal_) {
            pending.append(text);
        } else {
            flushNormal();
            emit(element, text);
            pending.clear();
        }
        p = wordEnd;
    }
}

void Parser::lex(std::string_view text) {
    pending.clear();
    state = between;
    matched_ = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    textBegin_ = p;
    textEnd_ = end;
    const bool runs = appendOnlyRuns_;
    while (p != end) {
        // A run of bytes that the state only appends: one step. The byte after it is not
        // the state's to append, so it goes to the handler straight away.
        if (runs) {
            if (state == between) {
                p = plainAndWords(p, end);
                if (state != between) continue; // a decider opened a token: its runs read on
            } else if (const char* const runEnd = this->runEnd(p, end); runEnd != p) {
                pending.append(std::string_view(p, static_cast<std::size_t>(runEnd - p)));
                p = runEnd;
            }
            if (p == end) break;
        }
        // The one-byte string is the byte where it stands, so that appending it to the
        // pending text copies nothing.
        feed(static_cast<unsigned char>(*p), std::string_view(p, 1));
        ++p;
    }
    finishText();
}

void Parser::finishText() {
    if (!pending.empty()) endToken();
}

const char* Parser::plainBeforeOthers(const char* p, const char* end) const {
    while (quiet_ && end - p >= 2) {
        const chars::ByteSet* const opensBefore = opensBefore_[static_cast<unsigned char>(*p)];
        if (!opensBefore || (*opensBefore)[static_cast<unsigned char>(p[1])]) break;
        ++p;
    }
    return p;
}

Element Parser::wordElement(std::string_view word) {
    if (classify_) return (this->*classify_)(word);
    // A word stands in the text, which may be read past it.
    const bool keyword = caseSensitive_ ? keywords_.contains(word, textEnd_)
                                        : keywords_.containsIgnoringCase(word, textEnd_);
    if (!keyword) return Element::Normal;
    // Only a keyword needs to know whether it is escaped: a name is Normal either way.
    const char* const start = word.data();
    const bool escaped = wordEscape_ && start != textBegin_ && start[-1] == *wordEscape_;
    return escaped ? Element::Normal : Element::Keyword;
}

void Parser::handleLineComment(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch))
        endTokenBefore(chs); // the line end belongs to the text after the comment
    else
        pending.append(chs);
}

void Parser::handleUntilCloser(unsigned char ch, std::string_view chs) {
    const std::string_view closer = rows_[state].sequence;
    pending.append(chs);
    if (ch == static_cast<unsigned char>(closer[matched_]))
        ++matched_;
    else
        matched_ = ch == static_cast<unsigned char>(closer[0]) ? 1 : 0;
    if (matched_ == closer.size()) {
        matched_ = 0;
        endToken();
    }
}

void Parser::handleStep(unsigned char, std::string_view chs) {
    pending.append(chs);
    state = rows_[state].next;
}

void Parser::handleRun(unsigned char ch, std::string_view chs) {
    if ((*rows_[state].runs)[ch])
        pending.append(chs);
    else
        endTokenThenRescan(ch, chs);
}

} // namespace tintwell
