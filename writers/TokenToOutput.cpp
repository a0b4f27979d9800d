/*
 * Turns tokens into a marked-up document, either in two passes over a kept list (measure, then
 * writeBlock) or as a stream (beginStream or beginMeasure, take for each token, then finish). Both
 * ways prepare the tables once and send tokens through writeToken to the text walk, which calls
 * back into plain, character, lineEnd, lineStart and the like to fill the output. Line marks and
 * the encoding are read during preparation, so they must be set before it.
 */
#include "TokenToOutput.h"

#include <functional>

namespace tintwell {

TokenToOutput::TokenToOutput(Traits traits, const Style& style) : traits_(traits), style_(style) {}

// Also prepares the tables that writeBlock uses without rebuilding them, so it has to run first,
// with the same tokens. The encoding is reset because an earlier stream may have set another.
std::size_t TokenToOutput::measure(const TokenList& tokens) {
    encoding_ = TextEncoding::Utf8;
    prepare(tokens.joinedText());
    out_.measure();
    walk(tokens);
    return out_.size();
}

GlobalHandle TokenToOutput::writeBlock(const TokenList& tokens, std::size_t measured,
                                       std::string_view prefix, std::string_view suffix) {
    return framedBlock(measured, prefix, suffix, out_, [&] { walk(tokens); });
}

void TokenToOutput::beginStream(std::string_view text, OutputSink& sink, std::string_view prefix) {
    prepare(text);
    // Allocated by the first stream and kept for later ones; the slack leaves room for copies of
    // fixed size that run past the capacity.
    if (!streamBuffer_) streamBuffer_ = std::make_unique<char[]>(streamBufferSize + Output::slack);
    out_.streamInto(streamBuffer_.get(), streamBufferSize, sink);
    if (!prefix.empty()) out_ += prefix; // an empty view may hold no pointer at all
    prefixSize_ = prefix.size();
    startWalk();
}

void TokenToOutput::beginMeasure(std::string_view text) {
    prepare(text);
    out_.measure();
    prefixSize_ = 0;
    startWalk();
}

std::size_t TokenToOutput::finish(std::string_view suffix) {
    // The held token is still unwritten and must come before the closing markup and the trailer.
    writeHeld();
    endWalk();
    // Taken before the suffix is added, so the result counts the document alone, with neither
    // prefix nor suffix.
    const std::size_t size = out_.size() - prefixSize_;
    if (!suffix.empty()) out_ += suffix;
    out_.flush();
    return size;
}

void TokenToOutput::walk(const TokenList& tokens) {
    startWalk();
    for (TokenView token : tokens)
        writeToken(token);
    endWalk();
}

void TokenToOutput::takeApart(TokenView token) {
    // Keeps the order: the held token precedes this one, which did not extend it. A token is held
    // only if its bytes lie in the text, since the view is read again after this call returns.
    writeHeld();
    if (joinable(token.element) && !token.text.empty() && liesInText(token.text))
        held_ = token;
    else
        writeToken(token);
}

bool TokenToOutput::liesInText(std::string_view piece) const {
    // std::less_equal orders pointers even into unrelated arrays, where the built-in comparison
    // gives no dependable answer.
    const std::less_equal<const char*> notAfter;
    return notAfter(textBegin_, piece.data()) && notAfter(piece.data() + piece.size(), textEnd_);
}

void TokenToOutput::writeHeld() {
    if (held_.text.empty()) return;
    writeToken(held_);
    held_.text = {};
}

// Resets all state of a walk, so that the writing walk yields the same bytes as the measuring one
// before it.
void TokenToOutput::startWalk() {
    open_ = Element::Unclassified;
    highlightOpen_ = false;
    lineHasText_ = false;
    walk_.restart();
    out_ += header_;
}

void TokenToOutput::endWalk() {
    closeElement();
    walk_.finish(); // the text ended inside a character
    closeHighlight();
    out_ += trailer_;
}

void TokenToOutput::prepare(std::string_view text) {
    textBegin_ = text.data();
    textEnd_ = text.data() + text.size();
    // Drops a view into an earlier text that a stream may have left behind.
    held_ = {Element::Unclassified, {}};
    // Built once per render, not once per token.
    for (std::size_t e = 0; e < markup_.size(); ++e) {
        markup_[e] = elementMarkup(elementFromInt(static_cast<int>(e)), style_.formats[e]);
        bare_[e] = markup_[e].open.empty() && markup_[e].close.empty();
    }
    if (look().lineNumbers) lineNumber_ = lineNumberMarkup();

    if (marks_.highlights()) highlight_ = highlightMarkup();
    const bool lineStarts = look().lineNumbers || marks_.highlights();
    const bool seeLineEnds = traits_.rewritesLineEnds || lineStarts || look().tabWidth > 0;
    // Marks the bytes that can be copied unchanged in runs. Bytes from 0x80 up, escaped bytes, and
    // line ends or tabs that need handling are left out, so the walk stops at them.
    PlainScan::ByteTable asIs{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80) escapes_[byte] = escapeOf(byte);
        asIs[byte] = byte < 0x80 && escapes_[byte].empty();
    }
    asIs['\r'] = asIs['\n'] = !seeLineEnds;
    asIs['\t'] = look().tabWidth == 0 && escapes_['\t'].empty();
    // Index 0 is for CR and 1 for LF, matching the bool that lineEnd uses as its index.
    lineEnds_ = {lineEndOf('\r'), lineEndOf('\n')};
    pairEnds_ = {pairEndOf('\r'), pairEndOf('\n')};
    emptyLineEnds_ = {emptyLineEndOf('\r'), emptyLineEndOf('\n')};
    const TextWalkRules rules{static_cast<std::size_t>(look().tabWidth), traits_.pairLfCr,
                              lineStarts, encoding_};
    walk_.start(rules, asIs);

    header_ = header();
    trailer_ = trailer();
    // Lines are counted with the same LF CR rule as the walk uses, or labels and line starts would
    // disagree.
    if (look().lineNumbers)
        labels_ = LineNumberLabels(numberedLineCount(text, traits_.pairLfCr), marks_.firstLine);
}

void TokenToOutput::writeToken(TokenView token) {
    // An element outside the table (only a broken caller gives one) is written as Normal.
    const Element element = toInt(token.element) < elementCount ? token.element : Element::Normal;
    // A token without markup of its own (often Normal text, the most common) only needs its
    // text written: there is nothing to open or close around it.
    if (!traits_.mergeRuns && bare_[static_cast<std::size_t>(toInt(element))]) {
        writeText(token.text);
        return;
    }
    // With merged runs, tokens A A B write A's opening once, both texts, then A's closing before
    // B's opening; the last element stays open until endWalk. Without merging, every token that
    // gets here opens and closes its own markup.
    if (!traits_.mergeRuns || element != open_) {
        closeElement();
        // A line's number goes before the markup of the token that starts the line.
        walk_.startLineBefore(token.text);
        openElement(element);
    }
    writeText(token.text);
    if (!traits_.mergeRuns) closeElement();
}

void TokenToOutput::writeText(std::string_view text) {
    // Bytes past the token may be read (never written) where the token lies in the text.
    walk_.read(text, liesInText(text) ? textEnd_ : text.data() + text.size());
}

void TokenToOutput::repeated(char byte, std::size_t count) {
    const std::string_view escape = escapes_[static_cast<unsigned char>(byte)];
    for (std::size_t i = 0; i < count; ++i)
        out_ += escape;
    lineHasText_ = true;
}

void TokenToOutput::lineEnd(char byte, bool second) {
    const bool lf = byte == '\n';
    // The first byte of the pair has already ended the line and cleared lineHasText_, so only the
    // second byte's replacement is written.
    if (second) {
        out_ += pairEnds_[lf];
        return;
    }
    out_ += (lineHasText_ ? lineEnds_ : emptyLineEnds_)[lf];
    lineHasText_ = false;
}

void TokenToOutput::lineStart(std::size_t number) {
    // The number belongs to no element: close the open markup around it.
    const Element wasOpen = open_;
    // The element closes before the highlight because it was opened inside it; the reverse order
    // would break nesting. The previous line's highlight ends here even if this line is
    // highlighted too.
    closeElement();
    closeHighlight();
    if (marks_.isHighlighted(number)) {
        out_ += highlight_.open;
        highlightOpen_ = true;
    }
    if (look().lineNumbers) {
        out_ += lineNumber_.open;
        out_ += labels_(number);
        out_ += lineNumber_.close;
        // A number counts as content, so a numbered line without text gets the usual line end, not
        // the one for empty lines.
        lineHasText_ = true;
    }
    if (wasOpen != Element::Unclassified) openElement(wasOpen);
}

void TokenToOutput::closeHighlight() {
    if (!highlightOpen_) return;
    out_ += highlight_.close;
    highlightOpen_ = false;
}

void TokenToOutput::openElement(Element element) {
    out_ += markup_[static_cast<std::size_t>(toInt(element))].open;
    open_ = element;
}

void TokenToOutput::closeElement() {
    // Unclassified means nothing is open, so a repeated close writes nothing.
    if (open_ == Element::Unclassified) return;
    out_ += markup_[static_cast<std::size_t>(toInt(open_))].close;
    open_ = Element::Unclassified;
}

} // namespace tintwell
