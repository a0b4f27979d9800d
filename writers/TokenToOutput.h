// The one base of the markup writers. A format supplies its element markup, how it writes the
// characters it must escape, line ends and characters beyond ASCII, and its header and
// trailer; the base reads the tokens through the core's text walk (which keeps what spans
// tokens: line ends, the column for tabs, a character split over two tokens, where lines
// start), places the markup and line numbers, and writes the document into one exactly sized
// block, or streams it through a bounded buffer as the tokens come.
#pragma once

#include "DocumentWriter.h"
#include "Output.h"
#include "core/LineNumbers.h"
#include "core/Style.h"
#include "core/TextWalk.h"
#include "core/Token.h"

#include <array>
#include <cstdint>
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

class TokenToOutput : public DocumentWriter {
public:
    std::size_t measure(const TokenList& tokens) final;
    GlobalHandle writeBlock(const TokenList& tokens, std::size_t measured,
                            std::string_view prefix = {}, std::string_view suffix = {}) final;
    // Both steps: the document alone in its block.
    GlobalHandle render(const TokenList& tokens) { return writeBlock(tokens, measure(tokens)); }

    void beginStream(std::string_view text, OutputSink& sink, std::string_view prefix = {}) final;
    void beginMeasure(std::string_view text) final;
    void take(TokenView token) {
        if (extendsHeld(token)) {
            held_.text = std::string_view(held_.text.data(), held_.text.size() + token.text.size());
            return;
        }
        takeApart(token);
    }
    void take(Element element, std::string_view text) final { take({element, text}); }
    // As prepared for the text being streamed or measured: the runs the held token joins.
    bool joinsRunsOf(Element element) const final { return joinable(element); }
    std::size_t finish(std::string_view suffix = {}) final;
    void markLines(const LineMarks& marks) final { marks_ = marks; }
    bool readAs(TextEncoding encoding) final {
        encoding_ = encoding;
        return true;
    }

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

    TokenToOutput(Traits traits, const Style& style);

    virtual ElementMarkup elementMarkup(Element element, const ElementFormat& format) const = 0;
    virtual ElementMarkup lineNumberMarkup() const = 0;
    // Around a highlighted line, from its start to the next line's start (or the end).
    virtual ElementMarkup highlightMarkup() const = 0;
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
    // What ends a line that holds nothing, not even a number: the usual line end unless the
    // format writes an empty line apart.
    virtual std::string_view emptyLineEndOf(char byte) const { return lineEndOf(byte); }

    const Style& style() const { return style_; }
    const Look& look() const { return style_.look; }
    const LineMarks& marks() const { return marks_; }

private:
    friend class TextWalk<TokenToOutput>;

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
    // Tokens of the element are written as one where they touch: nothing of their own
    // marks them apart.
    bool joinable(Element element) const {
        const auto index = static_cast<std::size_t>(toInt(element));
        return index < elementCount && (traits_.mergeRuns || bare_[index]);
    }
    void writeHeld();
    // The piece stands within the text the walk covers, which outlives it and may be read
    // past the piece's end.
    bool liesInText(std::string_view piece) const;
    void writeText(std::string_view text);
    void openElement(Element element);
    void closeElement();
    void closeHighlight();

    // What the walk hands on.
    void plain(const char* from, std::size_t count, const char* readable) {
        out_.appendFrom(from, count, readable);
        lineHasText_ = true;
    }
    void repeated(char byte, std::size_t count);
    void character(char32_t c) {
        appendCharacter(out_, c);
        lineHasText_ = true;
    }
    void lineEnd(char byte, bool second);
    void tab(std::size_t spaces) {
        out_.append(spaces, ' ');
        lineHasText_ = true;
    }
    void lineStart(std::size_t number);

    const Traits traits_;
    // A copy: the measuring walk and the writing walk of one render see the same style.
    const Style style_;
    MarkupTable markup_;
    std::array<bool, elementCount> bare_{}; // elements with neither opening nor closing markup
    LineMarks marks_;
    ElementMarkup lineNumber_;
    ElementMarkup highlight_;
    bool highlightOpen_ = false;
    LineNumberLabels labels_{0};
    std::array<std::string_view, 0x80> escapes_{};    // escapeOf() of each ASCII byte
    std::array<std::string_view, 2> lineEnds_{};      // lineEndOf() CR and LF
    std::array<std::string_view, 2> pairEnds_{};      // pairEndOf() CR and LF
    std::array<std::string_view, 2> emptyLineEnds_{}; // emptyLineEndOf() CR and LF
    bool lineHasText_ = false;                        // since the last line end (or the start)
    std::string header_;
    std::string trailer_;
    Output out_;
    std::unique_ptr<char[]> streamBuffer_;
    // Streaming: the text the tokens cover (held tokens must lie in it, as it outlives them)
    // and the token held back to join its neighbours.
    const char* textBegin_ = nullptr;
    const char* textEnd_ = nullptr;
    TokenView held_{Element::Unclassified, {}};
    TextEncoding encoding_ = TextEncoding::Utf8; // of a streamed text; tokens kept are UTF-8
    std::size_t prefixSize_ = 0;

    Element open_ = Element::Unclassified; // whose markup is open; Unclassified for none
    TextWalk<TokenToOutput> walk_{*this};
};

} // namespace tintwell
