// The lexer framework: a byte-at-a-time state machine whose states are the elements.
// Each state has a handler (a member function held in a seven-slot table); the base class
// owns the word state, the keyword lookup, the pending token text and the end-of-text flush,
// and a language contributes the handlers of the other states and its keyword table.
#pragma once

#include "CharClass.h"
#include "KeywordSet.h"
#include "PendingText.h"
#include "core/Element.h"
#include "core/Token.h"

#include <array>
#include <cstdint>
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

    // Off: every byte goes through its handler even where a handler declared that it only
    // appends (see appendOnly). Lets tests check that both ways give the same tokens.
    static void setAppendOnlyRuns(bool enabled) { appendOnlyRuns_ = enabled; }

protected:
    // A state handler receives the byte twice: as a value and as a one-character string.
    using Handler = void (Parser::*)(unsigned char ch, std::string_view chs);

    static constexpr std::uint8_t stateOf(Element e) { return static_cast<std::uint8_t>(e); }
    static constexpr std::uint8_t unclassified = static_cast<std::uint8_t>(Element::Unclassified);
    static constexpr std::size_t reservation = 24;

    Parser(std::uint8_t caseSensitive, const KeywordSet& keywords);

    void feed(unsigned char ch) {
        // The one-character string is the byte where it stands in the text, when it comes
        // from there, so that appending it to the pending text copies nothing.
        const char local = static_cast<char>(ch);
        const char* at = (cursor_ && *cursor_ == local) ? cursor_ : &local;
        (this->*handlers[state])(ch, std::string_view(at, 1));
    }
    void enterState(std::uint8_t newState, std::string_view text);
    void emit(Element element, std::string_view text);
    void finish();
    void classifyWord();

    // Flush: the pending text, if any, as a Normal token.
    void flushNormal();
    // Flushes, then starts a token of the element's state with the byte.
    void startToken(Element element, std::string_view chs) {
        flushNormal();
        state = stateOf(element);
        pending.assign(chs);
    }
    // Back to Unclassified with an empty pending text and its capacity raised again.
    void resetToBetween();

    // Declared by a handler as it returns: the bytes it would now only append to pending,
    // with no other effect, in the state it leaves behind. The run loop appends a run of
    // them without calling it: the same tokens with much less work per byte on long words,
    // blanks, literals and comments. A handler that declares nothing sees every byte.
    void appendOnly(const chars::ByteSet& bytes) { appendOnly_ = &bytes; }

    // The element of a token still pending at the end of the text; a lexer overrides this
    // for a state whose unfinished token is not of the state's own element.
    virtual Element elementAtEnd() const;

    template <class Derived>
    void install(std::uint8_t slot, void (Derived::*handler)(unsigned char, std::string_view)) {
        handlers[slot] = static_cast<Handler>(handler);
    }

    TokenList* tokens = nullptr;
    const KeywordSet& keywords;
    PendingText pending;
    std::uint8_t state = unclassified;
    std::string closer;
    std::int32_t matched = 0;
    std::uint8_t caseSensitive;
    std::array<Handler, 7> handlers{};

private:
    void handleWord(unsigned char ch, std::string_view chs);
    void handleNothing(unsigned char ch, std::string_view chs);
    const char* cursor_ = nullptr; // the byte being fed, so handlers see it in place
    const chars::ByteSet* appendOnly_ = nullptr;
    static inline bool appendOnlyRuns_ = true;
};

} // namespace tintwell
