// The one base of the writers. A format supplies its element markup, how it writes the
// characters it must escape, line ends and characters beyond ASCII, and its header and
// trailer; the base walks the tokens, keeps what spans tokens (a line end split over two
// tokens, a character split over two tokens, the column for tabs, line numbers) and writes
// the document into one exactly sized block, or streams it through a bounded buffer as the
// tokens come.
#pragma once

#include "PlainScan.h"
#include "core/Formats.h"
#include "core/GlobalMemory.h"
#include "core/Look.h"
#include "core/Token.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tintwell {

// What surrounds the text of one element (or of a line number), built once per render.
struct ElementMarkup {
    std::string open;
    std::string close;
};
using MarkupTable = std::array<ElementMarkup, elementCount>;

// Where a streamed document goes, one full buffer at a time.
class OutputSink {
public:
    virtual void write(std::string_view bytes) = 0;

protected:
    ~OutputSink() = default;
};

// Where a walk writes: nowhere while it measures, into memory of the measured size, or into
// a bounded buffer that is handed to a sink whenever it fills.
class Output {
public:
    Output() = default;
    void measure() { *this = Output(); }
    void writeInto(char* at, std::size_t capacity) { *this = Output(at, capacity); }
    // The buffer has `slack` bytes of room past `capacity`.
    void streamInto(char* buffer, std::size_t capacity, OutputSink& sink) {
        *this = Output(buffer, capacity);
        sink_ = &sink;
    }

    void append(const char* text, std::size_t count) {
        if (at_) {
            if (count > capacity_ - size_) return spill(text, count);
            copy(at_ + size_, text, count);
        }
        size_ += count;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    void append(std::size_t count, char c);
    // Room a streaming buffer has past its capacity, for appendFrom's fixed-size copies.
    static constexpr std::size_t slack = 16;
    // `count` bytes of a text that may be read up to `readable`: while streaming, a short
    // piece is copied as `slack` bytes at once, with no branch on its length (pieces of text
    // between markup have every length, which a branch could not predict).
    void appendFrom(const char* text, std::size_t count, const char* readable) {
        if (sink_ && count <= slack && readable - text >= static_cast<std::ptrdiff_t>(slack) &&
            count <= capacity_ - size_) {
            std::memcpy(at_ + size_, text, slack);
            size_ += count;
            return;
        }
        append(text, count);
    }
    Output& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    Output& operator+=(char c) {
        append(&c, 1);
        return *this;
    }
    // All bytes written so far.
    std::size_t size() const { return flushed_ + size_; }
    // Hands the buffered bytes to the sink (streaming only).
    void flush();

    [[noreturn]] static void overflow();

private:
    Output(char* at, std::size_t capacity) : at_(at), capacity_(capacity) {}
    // Most pieces are a few bytes: copied with fixed-size moves that need no call (two
    // overlapping ones cover every length up to twice their size).
    static void copy(char* to, const char* from, std::size_t count) {
        if (count > 16) {
            copyLong(to, from, count);
        } else if (count >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 8, from + count - 8, 8);
        } else if (count >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + count - 4, from + count - 4, 4);
        } else if (count != 0) {
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
    }
    void spill(const char* text, std::size_t count);
    static void copyLong(char* to, const char* from, std::size_t count);

    char* at_ = nullptr; // null while measuring
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;       // bytes in the buffer
    OutputSink* sink_ = nullptr; // null unless streaming
    std::size_t flushed_ = 0;    // bytes handed to the sink
};

class TokenToOutput {
public:
    TokenToOutput(const TokenToOutput&) = delete;
    TokenToOutput& operator=(const TokenToOutput&) = delete;

    // The length of the tokens' document with the current Formats and CurrentLook.
    std::size_t measure(const TokenList& tokens);
    // The document measured last, between a prefix and a suffix, in one exactly sized block
    // with a NUL; nothing may change Formats or the look in between. Throws std::bad_alloc
    // when the block cannot be allocated or locked.
    GlobalHandle writeBlock(const TokenList& tokens, std::size_t measured,
                            std::string_view prefix = {}, std::string_view suffix = {});
    // Both steps: the document alone in its block.
    GlobalHandle render(const TokenList& tokens) { return writeBlock(tokens, measure(tokens)); }

    // Streaming: the tokens of `text` are given one by one, in order, to take(); the document
    // leaves through `sink` in blocks of a bounded buffer, between a prefix and a suffix.
    // `text` is the whole text the tokens cover (line numbers take their width from it).
    void beginStream(std::string_view text, OutputSink& sink, std::string_view prefix = {});
    // The same walk writing nowhere, for the document's length.
    void beginMeasure(std::string_view text);
    void take(TokenView token) {
        if (extendsHeld(token)) {
            held_.text = std::string_view(held_.text.data(), held_.text.size() + token.text.size());
            return;
        }
        takeApart(token);
    }
    // Ends the document, hands the rest to the sink and returns the document's length
    // (without prefix and suffix).
    std::size_t finish(std::string_view suffix = {});

    static constexpr std::size_t streamBufferSize = 64 * 1024;

protected:
    // How the format treats runs and line ends.
    struct Traits {
        // Neighbouring tokens of one element share one opening and closing markup.
        bool mergeRuns = false;
        // An LF followed by a CR is one line end, as a CR followed by an LF always is.
        bool pairLfCr = false;
        // Line ends need rewriting even when no look setting needs them seen.
        bool rewritesLineEnds = false;
    };

    TokenToOutput(Traits traits, const Look& look);
    virtual ~TokenToOutput() = default;

    virtual ElementMarkup elementMarkup(Element element, const ElementFormat& format) const = 0;
    virtual ElementMarkup lineNumberMarkup() const = 0;
    virtual std::string header() const = 0;
    virtual std::string trailer() const = 0;
    // The replacement of an ASCII byte the format must escape, or empty when it stays.
    virtual std::string_view escapeOf(unsigned char byte) const = 0;
    // A character from U+0080 up (an invalid byte arrives as U+FFFD).
    virtual void appendCharacter(Output& out, char32_t character) const = 0;
    // What a line end is written as, by its first byte (CR or LF), and what the second byte
    // of a CR LF or LF CR pair is written as.
    virtual std::string_view lineEndOf(char byte) const = 0;
    virtual std::string_view pairEndOf(char byte) const = 0;

    const Look& look() const { return look_; }

private:
    enum class LineEnd : std::uint8_t { None, AfterCr, AfterLf };

    void prepare(std::string_view text);
    void walk(const TokenList& tokens);
    void startWalk();
    void endWalk();
    void writeToken(TokenView token);
    // A streamed token whose text is the next bytes of the held one, of the same element,
    // joins it: for an element whose tokens are written without markup of their own, or a
    // format whose neighbours share one markup, the two write as one would. Most of a text's
    // tokens join (plain text, symbols, spaces), so each costs a comparison, not a walk.
    bool extendsHeld(TokenView token) const {
        return token.element == held_.element && !held_.text.empty() &&
               token.text.data() == held_.text.data() + held_.text.size() &&
               token.text.size() <= static_cast<std::size_t>(textEnd_ - token.text.data());
    }
    void takeApart(TokenView token);
    void writeHeld();
    // The piece stands within the text the walk covers, which outlives it and may be read
    // past the piece's end.
    bool liesInText(std::string_view piece) const;
    void writeText(std::string_view text);
    const char* writeSpecial(const char* p, const char* end);
    const char* writeHigh(const char* p, const char* end);
    const char* finishCarry(const char* p, const char* end);
    void writeCarryAsInvalid();
    void writeLineEndByte(char byte);
    void writeTab();
    void writeCharacter(char32_t character);
    void appendPlain(const char* from, const char* to, const char* readable);
    bool completesPair(char byte) const;
    bool numberStartsWith(std::string_view text) const;
    void writeLineNumberIfDue(char next);
    void writeLineNumber();
    void openElement(Element element);
    void closeElement();

    const Traits traits_;
    const Look& look_;
    MarkupTable markup_;
    std::array<bool, elementCount> bare_{}; // elements with neither opening nor closing markup
    ElementMarkup lineNumber_;
    // The bytes copied as they are, in runs; the walk stops at all others.
    PlainScan plain_;
    std::array<std::string_view, 0x80> escapes_{}; // escapeOf() of each ASCII byte
    std::array<std::string_view, 2> lineEnds_{};   // lineEndOf() CR and LF
    std::array<std::string_view, 2> pairEnds_{};   // pairEndOf() CR and LF
    std::string header_;
    std::string trailer_;
    Output out_;
    std::unique_ptr<char[]> streamBuffer_;
    // Streaming: the text the tokens cover (held tokens must lie in it, as it outlives them)
    // and the token held back to join its neighbours.
    const char* textBegin_ = nullptr;
    const char* textEnd_ = nullptr;
    TokenView held_{Element::Unclassified, {}};
    std::size_t prefixSize_ = 0;

    // What spans tokens.
    Element open_ = Element::Unclassified; // whose markup is open; Unclassified for none
    LineEnd lineEnd_ = LineEnd::None;
    bool numberDue_ = false; // a line has begun whose number is not written yet
    std::size_t nextNumber_ = 1;
    std::size_t numberWidth_ = 0;
    std::size_t column_ = 0;      // characters since the line's start, for tabs
    std::array<char, 4> carry_{}; // the leading bytes of a character the next token ends
    std::size_t carryLength_ = 0;
};

// The number of lines that get a number: a line end at the very end of the text starts no
// numbered line.
std::size_t numberedLineCount(std::string_view text, bool pairLfCr);

} // namespace tintwell
