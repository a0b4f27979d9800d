/*
 * Turns tokens into a marked-up document, with the format's own parts supplied by virtual methods.
 * prepare() builds the tables for one render, startWalk() resets the position and writes the
 * header, writeToken() handles each token, and endWalk() writes the trailer. Within a token, plain
 * runs are copied whole and other bytes go through writeSpecial(). The open element, the column,
 * the last line end, a due line number and an unfinished character carry over from token to token,
 * so tokens must come in text order.
 */
#include "TokenToOutput.h"

#include "core/LineNumbers.h"
#include "core/Unicode.h"

#include <charconv>
#include <cstring>
#include <functional>

namespace tintwell {

TokenToOutput::TokenToOutput(Traits traits, const Style& style) : traits_(traits), style_(style) {}

std::size_t TokenToOutput::measure(const TokenList& tokens) {
    prepare(tokens.joinedText());
    out_.measure();
    walk(tokens);
    return out_.size();
}

// Does not call prepare(): the walk uses the tables, header and text range left by measure(),
// which must have run last on the same tokens, with their text still in place.
GlobalHandle TokenToOutput::writeBlock(const TokenList& tokens, std::size_t measured,
                                       std::string_view prefix, std::string_view suffix) {
    return framedBlock(measured, prefix, suffix, out_, [&] { walk(tokens); });
}

void TokenToOutput::beginStream(std::string_view text, OutputSink& sink, std::string_view prefix) {
    prepare(text);
    if (!streamBuffer_) streamBuffer_ = std::make_unique<char[]>(streamBufferSize + Output::slack);
    out_.streamInto(streamBuffer_.get(), streamBufferSize, sink);
    if (!prefix.empty()) out_ += prefix; // an empty view may hold no pointer at all
    // startWalk() writes the header after the prefix, so finish() counts the header in the size
    // but not the prefix.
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
    // The held token must go out before endWalk() closes the open element and writes the trailer.
    writeHeld();
    endWalk();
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

// Holds back a token that could be joined with the next one because no markup would come between
// them. A held token is only a view, so just text inside the prepared range qualifies. Empty
// tokens are written at once, since an empty held_ means that nothing is held.
void TokenToOutput::takeApart(TokenView token) {
    writeHeld();
    const auto index = static_cast<std::size_t>(toInt(token.element));
    const bool joinable = index < elementCount && (traits_.mergeRuns || bare_[index]);
    if (joinable && !token.text.empty() && liesInText(token.text))
        held_ = token;
    else
        writeToken(token);
}

bool TokenToOutput::liesInText(std::string_view piece) const {
    // std::less_equal orders any two pointers, while a plain <= between pointers into different
    // arrays has no specified result.
    const std::less_equal<const char*> notAfter;
    return notAfter(textBegin_, piece.data()) && notAfter(piece.data() + piece.size(), textEnd_);
}

void TokenToOutput::writeHeld() {
    if (held_.text.empty()) return;
    writeToken(held_);
    held_.text = {};
}

void TokenToOutput::startWalk() {
    open_ = Element::Unclassified;
    lineEnd_ = LineEnd::None;
    column_ = 0;
    carryLength_ = 0;
    nextNumber_ = 1;
    // The first line's number is due from the start, but is written only once some text arrives,
    // so an empty text gets none.
    numberDue_ = look().lineNumbers;
    out_ += header_;
}

void TokenToOutput::endWalk() {
    closeElement();
    writeCarryAsInvalid(); // the text ended inside a character
    out_ += trailer_;
}

void TokenToOutput::prepare(std::string_view text) {
    textBegin_ = text.data();
    textEnd_ = text.data() + text.size();
    held_ = {Element::Unclassified, {}};
    // Built once per render, not once per token.
    for (std::size_t e = 0; e < markup_.size(); ++e) {
        markup_[e] = elementMarkup(elementFromInt(static_cast<int>(e)), style_.formats[e]);
        bare_[e] = markup_[e].open.empty() && markup_[e].close.empty();
    }
    if (look().lineNumbers) lineNumber_ = lineNumberMarkup();

    // Line ends must stop the plain scan when they are rewritten, when they start a numbered line,
    // or when tabs are expanded and the column has to return to 0. Otherwise they are copied
    // inside plain runs, and column_ and lineEnd_ do not follow them.
    const bool seeLineEnds = traits_.rewritesLineEnds || look().lineNumbers || look().tabWidth > 0;
    PlainScan::ByteTable asIs{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80) escapes_[byte] = escapeOf(byte);
        // Bytes from 0x80 up are never plain: they go through UTF-8 decoding in writeHigh().
        asIs[byte] = byte < 0x80 && escapes_[byte].empty();
    }
    // These two settings must follow the loop, which has judged the same bytes by their escapes
    // alone.
    asIs['\r'] = asIs['\n'] = !seeLineEnds;
    asIs['\t'] = look().tabWidth == 0;
    plain_.prepare(asIs);
    // Index 0 is for CR and 1 for LF, as writeLineEndByte() picks them with byte == '\n'.
    lineEnds_ = {lineEndOf('\r'), lineEndOf('\n')};
    pairEnds_ = {pairEndOf('\r'), pairEndOf('\n')};

    header_ = header();
    trailer_ = trailer();
    if (look().lineNumbers)
        numberWidth_ = lineNumberWidth(numberedLineCount(text, traits_.pairLfCr));
}

void TokenToOutput::writeToken(TokenView token) {
    // An element outside the table (only a broken caller gives one) is written as Normal.
    const Element element = toInt(token.element) < elementCount ? token.element : Element::Normal;
    // A token without markup of its own (often Normal text, the most common) only needs its
    // text written: there is nothing to open or close around it.
    if (!traits_.mergeRuns && bare_[static_cast<std::size_t>(toInt(element))]) {
        if (numberStartsWith(token.text)) writeLineNumber();
        writeText(token.text);
        return;
    }
    // With mergeRuns an element stays open after its token, so two neighbouring tokens of one
    // element share one pair of markup.
    if (!traits_.mergeRuns || element != open_) {
        // Closing comes before the number; otherwise writeLineNumber() would reopen the old
        // element just for it to be closed again.
        closeElement();
        // A line's number goes before the markup of the token that starts the line.
        if (numberStartsWith(token.text)) writeLineNumber();
        openElement(element);
    }
    writeText(token.text);
    if (!traits_.mergeRuns) closeElement();
}

void TokenToOutput::writeText(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // A character begun in an earlier token is completed first, and p then stands after the bytes
    // it took.
    if (carryLength_ > 0) p = finishCarry(p, end);
    // Bytes past the token may be read (never written) where the token lies in the text.
    const char* const readable =
        liesInText(std::string_view(p, static_cast<std::size_t>(end - p))) ? textEnd_ : end;
    while (p != end) {
        const char* const plain = p;
        // With `readable` reaching past a short token, the scan can still compare sixteen bytes at
        // once; what it finds beyond `end` is ignored.
        p = plain_.find(p, end, readable);
        appendPlain(plain, p, readable);
        if (p != end) p = writeSpecial(p, end);
    }
}

void TokenToOutput::appendPlain(const char* from, const char* to, const char* readable) {
    if (from == to) return;
    if (numberDue_) writeLineNumber();
    out_.appendFrom(from, static_cast<std::size_t>(to - from), readable);
    // Bytes can be counted as columns here because a plain run is pure ASCII.
    column_ += static_cast<std::size_t>(to - from);
    lineEnd_ = LineEnd::None;
}

const char* TokenToOutput::writeSpecial(const char* p, const char* end) {
    const char byte = *p;
    if (static_cast<unsigned char>(byte) >= 0x80) return writeHigh(p, end);
    if (byte == '\r' || byte == '\n') {
        // A CR LF, and blank lines after it, in one step.
        do
            writeLineEndByte(*p++);
        while (p != end && (*p == '\r' || *p == '\n'));
        return p;
    }
    if (byte == '\t' && look().tabWidth > 0) {
        writeTab();
        return p + 1;
    }
    if (numberDue_) writeLineNumber();
    // A run of one byte ("&&", "<<<", a banner of braces) in one step.
    const auto& escape = escapes_[static_cast<unsigned char>(byte)];
    const char* const run = p;
    do
        out_ += escape;
    while (++p != end && *p == byte);
    // Columns count characters of the source, not of the output: "&&&" adds 3 even where each is
    // written as a longer escape.
    column_ += static_cast<std::size_t>(p - run);
    lineEnd_ = LineEnd::None;
    return p;
}

// Writes one character, or keeps its first bytes when the token ends inside it. If a token ends
// with E2 82 and the next begins with AC, the two bytes wait in carry_ and finishCarry() writes
// U+20AC.
const char* TokenToOutput::writeHigh(const char* p, const char* end) {
    const auto left = static_cast<std::size_t>(end - p);
    if (isUnfinishedUtf8(std::string_view(p, left))) {
        // A line's number goes before its first character, also one split over tokens.
        if (numberDue_) writeLineNumber();
        std::memcpy(carry_.data(), p, left);
        carryLength_ = left;
        return end;
    }
    const DecodedChar decoded = decodeUtf8(std::string_view(p, left));
    writeCharacter(decoded.codePoint);
    return p + decoded.length;
}

// Adds bytes one at a time until the carried character is complete or proves invalid. A token may
// end before either happens; then the carry stays for the next token, and the returned p equals
// `end`. After E2, the byte "A" cannot continue the character, so E2 becomes a replacement
// character and "A" is returned to be read as plain text.
const char* TokenToOutput::finishCarry(const char* p, const char* end) {
    while (p != end) {
        carry_[carryLength_++] = *p++;
        if (isUnfinishedUtf8(std::string_view(carry_.data(), carryLength_))) continue;
        const DecodedChar decoded = decodeUtf8(std::string_view(carry_.data(), carryLength_));
        if (decoded.length == carryLength_) {
            carryLength_ = 0;
            writeCharacter(decoded.codePoint);
            return p;
        }
        // The byte does not continue the character: what was carried is invalid, and the
        // byte is read afresh.
        --carryLength_;
        writeCarryAsInvalid();
        return p - 1;
    }
    return p;
}

// Each carried byte gives one replacement character, so two stray bytes advance the column by 2.
void TokenToOutput::writeCarryAsInvalid() {
    const std::size_t count = carryLength_;
    carryLength_ = 0;
    for (std::size_t i = 0; i < count; ++i)
        writeCharacter(replacementCharacter);
}

void TokenToOutput::writeCharacter(char32_t character) {
    if (numberDue_) writeLineNumber();
    appendCharacter(out_, character);
    ++column_;
    lineEnd_ = LineEnd::None;
}

// Tells whether this token's first byte opens a new line, so that the number can go before the
// token's markup. After a token ending in CR a number is due, but an LF at the start of the next
// token still belongs to the old line and must not get it.
bool TokenToOutput::numberStartsWith(std::string_view text) const {
    return numberDue_ && carryLength_ == 0 && !text.empty() && !completesPair(text.front());
}

// CR LF counts as one line end in each format, LF CR only where the traits ask for it.
bool TokenToOutput::completesPair(char byte) const {
    return (byte == '\n' && lineEnd_ == LineEnd::AfterCr) ||
           (byte == '\r' && lineEnd_ == LineEnd::AfterLf && traits_.pairLfCr);
}

void TokenToOutput::writeLineEndByte(char byte) {
    if (completesPair(byte)) {
        out_ += pairEnds_[byte == '\n'];
        // Forgetting the pair keeps a third byte from joining it: in CR LF CR LF the second CR
        // starts a new line end. A number made due by the first byte stays due for the next line.
        lineEnd_ = LineEnd::None;
        return;
    }
    if (numberDue_) writeLineNumber(); // an empty line has its number too
    out_ += lineEnds_[byte == '\n'];
    lineEnd_ = byte == '\r' ? LineEnd::AfterCr : LineEnd::AfterLf;
    column_ = 0;
    numberDue_ = look().lineNumbers;
}

// Fills up to the next tab stop: with width 4, column 6 gets 2 spaces and column 8 gets 4, so a
// tab never vanishes. The width must be above zero, which writeSpecial() checks before the call.
void TokenToOutput::writeTab() {
    if (numberDue_) writeLineNumber();
    const auto width = static_cast<std::size_t>(look().tabWidth);
    const std::size_t spaces = width - column_ % width;
    out_.append(spaces, ' ');
    column_ += spaces;
    lineEnd_ = LineEnd::None;
}

// Writes the number right-aligned: number 7 at width 3 is two spaces, "7" and a separating space.
// column_ is left alone, so tab stops are counted from the start of the line's text and not from
// the number.
void TokenToOutput::writeLineNumber() {
    numberDue_ = false;
    // The number belongs to no element: close the open markup around it.
    const Element wasOpen = open_;
    closeElement();
    char digits[24];
    const auto length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, nextNumber_++).ptr - digits);
    out_ += lineNumber_.open;
    if (length < numberWidth_) out_.append(numberWidth_ - length, ' ');
    out_.append(digits, length);
    out_ += ' ';
    out_ += lineNumber_.close;
    if (wasOpen != Element::Unclassified) openElement(wasOpen);
}

void TokenToOutput::openElement(Element element) {
    out_ += markup_[static_cast<std::size_t>(toInt(element))].open;
    open_ = element;
}

// Unclassified in open_ stands for "nothing open", so a second call writes nothing, and callers
// need not check first.
void TokenToOutput::closeElement() {
    if (open_ == Element::Unclassified) return;
    out_ += markup_[static_cast<std::size_t>(toInt(open_))].close;
    open_ = Element::Unclassified;
}

} // namespace tintwell
