/*
 * Writes tokens as escaped text lines through one Output, which counts the bytes, fills a block or
 * streams to a sink. Measuring and writing share take(), so both see the same lines. A piecewise
 * caller begins with beginStream or beginMeasure, calls take() for each token and ends with
 * finish().
 */
#include "TokenDump.h"

#include <array>

namespace tintwell {
namespace {

// A space (0x20) is not escaped, so a token's text may hold spaces; the first space of a line is
// the separator.
constexpr bool needsEscape(unsigned char c) {
    return c < 0x20 || c >= 0x7F || c == '\\';
}

constexpr std::array<bool, 256> escapeTable = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = needsEscape(static_cast<unsigned char>(c));
    return table;
}();

// Byte 0x1B has no short form and becomes "\x1b": the upper four bits pick the first digit, the
// lower four the second.
void appendEscaped(Output& out, unsigned char c) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    out += '\\';
    switch (c) {
    case '\\':
        out += '\\';
        break;
    case '\r':
        out += 'r';
        break;
    case '\n':
        out += 'n';
        break;
    case '\t':
        out += 't';
        break;
    default:
        out += 'x';
        out += hexDigits[c >> 4];
        out += hexDigits[c & 0xF];
    }
}

// Copies runs of plain bytes in one go: source text is mostly printable ASCII.
void appendText(Output& out, std::string_view text) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!escapeTable[c]) continue;
        out.append(text.data() + runStart, i - runStart);
        appendEscaped(out, c);
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

} // namespace

std::size_t TokenDump::measure(const TokenList& tokens) {
    out_.measure();
    writeAll(tokens);
    return out_.size();
}

GlobalHandle TokenDump::writeBlock(const TokenList& tokens, std::size_t measured,
                                   std::string_view prefix, std::string_view suffix) {
    return framedBlock(measured, prefix, suffix, out_, [&] { writeAll(tokens); });
}

void TokenDump::beginStream(std::string_view, OutputSink& sink, std::string_view prefix) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(streamBufferSize);
    out_.streamInto(buffer_.get(), streamBufferSize, sink);
    out_ += prefix;
    // Kept for finish(), which leaves the prefix out of the size it returns.
    prefixSize_ = prefix.size();
}

void TokenDump::beginMeasure(std::string_view) {
    out_.measure();
    // No prefix is written here; a value left from an earlier stream would make finish() return
    // too little.
    prefixSize_ = 0;
}

void TokenDump::take(Element element, std::string_view text) {
    out_ += letterOf(element);
    out_ += ' ';
    appendText(out_, text);
    out_ += '\n';
}

std::size_t TokenDump::finish(std::string_view suffix) {
    // Taken before the suffix is added, so that it covers the token lines alone.
    const std::size_t size = out_.size() - prefixSize_;
    out_ += suffix;
    out_.flush();
    return size;
}

void TokenDump::writeAll(const TokenList& tokens) {
    for (const TokenView token : tokens)
        take(token.element, token.text);
}

} // namespace tintwell
