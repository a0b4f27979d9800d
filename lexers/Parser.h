// The lexer framework: a state machine over the bytes of a text. A lexer is a table of states,
// each a row: the handler that takes the next byte, the element of the token the state builds,
// the bytes the state only appends, and the sequence that closes it where one does. The
// framework owns what every lexer shares: the dispatch, the pending token text, words and their
// keyword lookup, line comments, tokens closed by a fixed sequence, the ways a token ends, and
// the flush at the end of the text. A language adds its own states and its keywords.
//
// Handlers may look ahead at the bytes after the one fed (`peek`, `ahead`), but every byte is
// still fed in turn: modern literals are decided by what follows their first byte (a raw
// literal's delimiter, a text block's quotes), and deciding there keeps every byte that starts
// nothing in one run of plain text.
#pragma once

#include "ByteScan.h"
#include "CharClass.h"
#include "KeywordSet.h"
#include "PendingText.h"
#include "core/Element.h"
#include "core/Token.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

class Parser {
public:
    virtual ~Parser() = default;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Lexes the whole text into `list` (appending; the caller passes an empty list).
    // The NUL-terminated form stops at the NUL; a null text counts as empty.
    void run(const char* text, TokenList& list);
    // Feeds every byte of the view, NUL bytes included.
    void run(std::string_view text, TokenList& list);
    // Hands each token to `sink` as it is finished instead of keeping it.
    void run(std::string_view text, TokenSink& sink);

    // Off: every byte goes through its state's handler, also where the state only appends
    // it. Lets tests check that both ways give the same tokens.
    static void setAppendOnlyRuns(bool enabled) { appendOnlyRuns_ = enabled; }

    // A lexer's states, each a row of its table. These every lexer has; a lexer numbers its
    // own from firstOwnState on.
    using State = std::uint8_t;
    static constexpr State between = 0; // plain Normal text between tokens
    // Slots for bytes that open a token or not by what follows them: between tokens, the
    // lexer's decider for the byte either calls startToken or appends the byte to the plain
    // text. No token is ever in these states.
    static constexpr State firstDecider = 1;
    static constexpr State lastDecider = 8;
    static constexpr State word = 9; // an identifier or a keyword
    static constexpr State lineComment = 10;
    static constexpr State firstOwnState = 11;
    static constexpr std::size_t maxStates = 32;
    // For each byte, the state of the token it starts between tokens; `between` for plain text.
    using StartTable = std::array<State, 256>;
    struct Opener {
        char byte;
        State state;
    };
    // Words start with a letter or "_", numbers with a digit (in state `digits`), and the
    // language's own tokens with their openers' first bytes.
    static constexpr StartTable startTable(State digits, std::initializer_list<Opener> openers) {
        StartTable table{};
        for (std::size_t c = 0; c < table.size(); ++c) {
            const auto b = static_cast<unsigned char>(c);
            table[c] = chars::isWordStart(b) ? word : chars::isDigit(b) ? digits : between;
        }
        for (Opener o : openers)
            table[static_cast<unsigned char>(o.byte)] = o.state;
        return table;
    }

protected:
    // A handler receives the byte twice: as a value and as a one-character string.
    using Handler = void (Parser::*)(unsigned char ch, std::string_view chs);
    using Classifier = Element (Parser::*)(std::string_view word);

    Parser(bool caseSensitive, const KeywordSet& keywords, const StartTable& starts);

    // One row of the state table. `element` is that of the token the state builds: what the
    // token is when it ends, or when the text ends inside it. `runs`: bytes the handler would
    // only append, staying in the state; the run loop appends a run of them in one step.
    // `sequence`: what handleUntilCloser waits for. `next`: where handleStep goes.
    template <class Derived>
    void row(State s, void (Derived::*handler)(unsigned char, std::string_view), Element element,
             const chars::ByteSet* runs = nullptr, std::string_view sequence = {},
             State next = between) {
        rows_[s] = {static_cast<Handler>(handler),
                    element,
                    runs,
                    runs ? chars::stopBytesOf(*runs) : chars::StopBytes{},
                    sequence,
                    next};
    }
    // The handler of the bytes that the start table sends to the decider slot `s`.
    template <class Derived>
    void decider(State s, void (Derived::*handler)(unsigned char, std::string_view)) {
        rows_[s] = {};
        rows_[s].handler = static_cast<Handler>(handler);
    }
    // What the language does when a word is ended by one of `bytes` (C++ reads a literal's
    // prefix there); any other byte ends the word and is taken afresh.
    template <class Derived>
    void wordEnd(const chars::ByteSet& bytes,
                 void (Derived::*handler)(unsigned char, std::string_view)) {
        for (std::size_t c = 0; c < bytes.size(); ++c)
            if (bytes[c]) afterWord_[c] = AfterWord::hook;
        wordEnd_ = static_cast<Handler>(handler);
    }

    // A word right after this byte is a name, even when it is spelt as a keyword.
    void escapeWordsAfter(char byte) { wordEscape_ = byte; }
    // Bytes that the start table gives a decider which takes them as plain text while the
    // lexer says it is quiet (for Delphi: punctuation outside the places of directives): the
    // hot loop then reads them with the plain text around them, asking no decider.
    void plainWhenQuiet(const chars::ByteSet& bytes) {
        for (std::size_t c = 0; c < bytes.size(); ++c)
            quietPlain_[c] = plain_[c] || bytes[c];
    }
    // A byte that the start table gives a decider which, while the lexer is quiet, opens a
    // token only before one of `next` and is plain text before any other byte ("(" before
    // anything but "*"). `next` outlives the lexer.
    void plainWhenQuietUnlessBefore(char byte, const chars::ByteSet& next) {
        opensBefore_[static_cast<unsigned char>(byte)] = &next;
    }
    void setQuiet(bool quiet) {
        quiet_ = quiet;
        plainNow_ = quiet ? &quietPlain_ : &plain_;
    }
    // For a language whose words are keywords only in some places: `classify` decides each
    // word when it closes, from the context the lexer keeps, in place of the keyword lookup.
    template <class Derived> void classifyWords(Element (Derived::*classify)(std::string_view)) {
        classify_ = static_cast<Classifier>(classify);
    }

    // Shared handlers, used as rows of a lexer's table.
    // Appends until the row's closer has been appended, which ends the token.
    void handleUntilCloser(unsigned char ch, std::string_view chs);
    // Appends the bytes of the row's run set; any other byte ends the token and is taken
    // afresh.
    void handleRun(unsigned char ch, std::string_view chs);
    // Appends the byte, whatever it is, and goes on in the row's next state: for a byte that
    // look-ahead has already decided (an opener's second byte, an exponent's sign).
    void handleStep(unsigned char ch, std::string_view chs);

    // Ways a token starts and ends. Each end emits the pending text with the element of the
    // current state (a word's by the keyword lookup) and goes back between tokens.
    // Flushes the plain text so far, then `chs` starts a token in state `s`.
    void startToken(State s, std::string_view chs) {
        flushNormal();
        state = s;
        pending.assign(chs);
    }
    void endToken() {
        emit(state == word ? wordElement(pending) : rows_[state].element, pending);
        state = between;
        pending.clear();
    }
    // `chs` is appended first: it is the token's last byte.
    void endTokenWith(std::string_view chs) {
        pending.append(chs);
        endToken();
    }
    // `chs` starts the plain text after the token without being looked at.
    void endTokenBefore(std::string_view chs) {
        endToken();
        pending.assign(chs);
    }
    // The between-tokens handler then takes `ch` as it takes any byte.
    void endTokenThenRescan(unsigned char ch, std::string_view chs) {
        endToken();
        handleBetween(ch, chs);
    }

    // The byte fed in the current state, handled as the byte of `s`: for a state that only
    // decides which state a byte belongs to.
    void handleAs(State s, unsigned char ch, std::string_view chs) {
        state = s;
        feed(ch, chs);
    }

    // The byte `k` places after the byte `chs` (0: the next), or -1 past the end of the text.
    int peek(std::string_view chs, std::size_t k = 0) const {
        const char* const p = chs.data() + 1;
        return k < static_cast<std::size_t>(textEnd_ - p) ? static_cast<unsigned char>(p[k]) : -1;
    }
    // The byte `k` places before the first byte of `s` (0: the one right before it), or -1
    // before the start of the text; `s` stands in the text.
    int byteBefore(std::string_view s, std::size_t k = 0) const {
        return k < static_cast<std::size_t>(s.data() - textBegin_)
                   ? static_cast<unsigned char>(s.data()[-1 - static_cast<std::ptrdiff_t>(k)])
                   : -1;
    }
    // Up to `n` bytes after the byte `chs` (fewer at the end of the text).
    std::string_view ahead(std::string_view chs, std::size_t n) const {
        const char* const p = chs.data() + 1;
        const auto left = static_cast<std::size_t>(textEnd_ - p);
        return {p, n < left ? n : left};
    }
    // Up to `n` bytes right before the byte `chs` (fewer at the start of the text).
    std::string_view behind(std::string_view chs, std::size_t n) const {
        const auto before = static_cast<std::size_t>(chs.data() - textBegin_);
        const std::size_t k = n < before ? n : before;
        return {chs.data() - k, k};
    }
    // The end of the text being lexed, up to which bytes past a token may be read.
    const char* textEnd() const { return textEnd_; }
    // The closer that handleUntilCloser waits for in state `s`, for closers that the text
    // chooses (a raw literal's); `closer` must outlive the token.
    void setCloser(State s, std::string_view closer) { rows_[s].sequence = closer; }

    // The plain text collected so far, if any, as a Normal token.
    void flushNormal() {
        if (!pending.empty()) emit(Element::Normal, pending);
    }

    PendingText pending;
    State state = between;

private:
    struct Row {
        Handler handler = nullptr;
        Element element = Element::Normal;
        const chars::ByteSet* runs = nullptr;
        chars::StopBytes stops; // the few bytes that end a run, when they are few
        std::string_view sequence;
        State next = between;
    };

    void feed(unsigned char ch, std::string_view chs) {
        // Between tokens, where every token starts, and the end of a word are the most
        // frequent rows: taken here rather than through the table.
        if (state == between)
            handleBetween(ch, chs);
        else if (state == word)
            handleWord(ch, chs);
        else
            (this->*rows_[state].handler)(ch, chs);
    }
    // The end of the run of bytes that the state only appends, from `p` on: `p` itself where
    // the state has no run set, or while part of a closer is matched (its next byte decides).
    const char* runEnd(const char* p, const char* end) const {
        const Row& row = rows_[state];
        if (!row.runs || matched_ || !(*row.runs)[static_cast<unsigned char>(*p)]) return p;
        return row.stops.count ? chars::findStop(p + 1, end, row.stops)
                               : chars::skipRun(p + 1, end, *row.runs);
    }

    void handleBetween(unsigned char ch, std::string_view chs) {
        const State starting = starts_[ch];
        if (starting == between)
            pending.append(chs);
        else if (starting <= lastDecider)
            (this->*rows_[starting].handler)(ch, chs);
        else
            startToken(starting, chs);
    }
    // What a byte does to the word before it; looked up once for the most frequent end of a
    // token.
    enum class AfterWord : std::uint8_t { append, plain, rescan, hook };
    void handleWord(unsigned char ch, std::string_view chs) {
        switch (afterWord_[ch]) {
        case AfterWord::append:
            return pending.append(chs);
        case AfterWord::plain:
            return endTokenBefore(chs);
        case AfterWord::rescan:
            return endTokenThenRescan(ch, chs); // a quote or "/" right after a word opens too
        case AfterWord::hook:
            return (this->*wordEnd_)(ch, chs);
        }
    }
    void handleLineComment(unsigned char ch, std::string_view chs);
    const char* plainAndWords(const char* p, const char* end);
    // Past the bytes from `p` on that open a token only before some bytes and stand before
    // other ones ("((", "a/b"), while the lexer is quiet.
    const char* plainBeforeOthers(const char* p, const char* end) const;
    // `word` stands in the text.
    Element wordElement(std::string_view word);
    void emit(Element element, std::string_view text) { sink_->take(element, text); }
    void lex(std::string_view text);
    void finishText();

    TokenSink* sink_ = nullptr; // where tokens go
    bool joinNormal_ = false;   // the sink takes touching Normal tokens as one
    const KeywordSet& keywords_;
    const bool caseSensitive_;
    std::array<Row, maxStates> rows_{};
    const StartTable& starts_;
    chars::ByteSet plain_{};                   // the bytes that start nothing
    chars::ByteSet quietPlain_ = plain_;       // and those, with the ones plain while quiet
    const chars::ByteSet* plainNow_ = &plain_; // which of the two the hot loop reads
    bool quiet_ = false;
    std::array<const chars::ByteSet*, 256> opensBefore_{}; // see plainWhenQuietUnlessBefore
    std::array<AfterWord, 256> afterWord_{};
    Handler wordEnd_ = nullptr;
    Classifier classify_ = nullptr;
    std::size_t matched_ = 0; // bytes of the closer matched so far
    std::optional<char> wordEscape_;
    const char* textBegin_ = nullptr; // the text being lexed
    const char* textEnd_ = nullptr;
    static inline bool appendOnlyRuns_ = true;
};

} // namespace tintwell
