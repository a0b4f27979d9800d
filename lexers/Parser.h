// The lexer framework: a byte-at-a-time state machine. A lexer is a table of states, each a
// row: the handler that takes the next byte, the element of the token the state builds, the
// bytes the state only appends, and the sequence that closes it where one does. The framework
// owns what every lexer shares: the dispatch, the pending token text, words and their keyword
// lookup, line comments, tokens closed by a fixed sequence, numbers, the ways a token ends,
// and the flush at the end of the text. A language adds its own states and its keywords.
#pragma once

#include "ByteScan.h"
#include "CharClass.h"
#include "KeywordSet.h"
#include "PendingText.h"
#include "core/Element.h"
#include "core/Token.h"

#include <array>
#include <cstdint>
#include <initializer_list>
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
    static constexpr State word = 1;    // an identifier or a keyword
    static constexpr State lineComment = 2;
    static constexpr State firstOwnState = 3;
    static constexpr std::size_t maxStates = 16;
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

    Parser(bool caseSensitive, const KeywordSet& keywords, const StartTable& starts);

    // One row of the state table. `element` is that of the token the state builds: what the
    // token is when it ends, or when the text ends inside it (an undecided opener's row says
    // Normal). `runs`: bytes the handler would only append, staying in the state; the run
    // loop appends a run of them in one step. `sequence`: what handleUntilCloser waits for,
    // or the byte that completes an opener in handleOpener, which then goes on in `next`.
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

    // Shared handlers, used as rows of a lexer's table.
    // An opener that is one byte of a two-byte one: the row's byte completes it, any other
    // byte leaves it a plain token of its own and is taken afresh.
    void handleOpener(unsigned char ch, std::string_view chs);
    // Appends until the row's closer has been appended, which ends the token.
    void handleUntilCloser(unsigned char ch, std::string_view chs);
    // Appends the bytes of the row's run set; any other byte ends the number and is a
    // one-byte Normal token of its own.
    void handleNumber(unsigned char ch, std::string_view chs);

    // Ways a token starts and ends. Each end emits the pending text with the element of the
    // current state (a word's by the keyword lookup) and goes back between tokens.
    // Flushes the plain text so far, then `chs` starts a token in state `s`.
    void startToken(State s, std::string_view chs) {
        flushNormal();
        state = s;
        pending.assign(chs);
    }
    void endToken() {
        emit(state == word ? wordElement() : rows_[state].element, pending);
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
    // `chs` becomes a one-byte Normal token without being looked at.
    void endTokenThenLone(std::string_view chs) {
        endToken();
        emit(Element::Normal, chs);
    }
    // The between-tokens handler then takes `ch` as it takes any byte.
    void endTokenThenRescan(unsigned char ch, std::string_view chs) {
        endToken();
        feed(ch, chs);
    }

    // The byte fed in the current state, handled as the byte of `s`: for a state that only
    // decides which state a byte belongs to.
    void handleAs(State s, unsigned char ch, std::string_view chs) {
        state = s;
        feed(ch, chs);
    }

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
        else
            startToken(starting, chs);
    }
    void handleWord(unsigned char ch, std::string_view chs) {
        if (chars::isWordChar(ch))
            pending.append(chs);
        else
            endTokenBefore(chs); // a quote or "/" right after a word opens nothing
    }
    void handleLineComment(unsigned char ch, std::string_view chs);
    Element wordElement() const;
    void emit(Element element, std::string_view text) { sink_->take(element, text); }
    void lex(std::string_view text);
    void finishText();

    TokenSink* sink_ = nullptr; // where tokens go
    const KeywordSet& keywords_;
    const bool caseSensitive_;
    std::array<Row, maxStates> rows_{};
    const StartTable& starts_;
    chars::ByteSet plain_{};        // the bytes that start nothing
    std::size_t matched_ = 0;       // bytes of the closer matched so far
    const char* textEnd_ = nullptr; // the end of the text being lexed
    static inline bool appendOnlyRuns_ = true;
};

} // namespace tintwell
