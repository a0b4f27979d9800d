// The writer framework: a writer wraps every token in the markup of its element's format,
// appending to a PieceList; JoinPieces then makes the pieces one global memory block.
#pragma once

#include "PieceList.h"
#include "core/Formats.h"
#include "core/GlobalMemory.h"
#include "core/Token.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tintwell {

class TokenToOutput {
public:
    explicit TokenToOutput(PieceList* pieces) : pieces_(pieces) {}

    virtual void OpenFormat(const TokenView& token) = 0;
    virtual void CloseFormat(const TokenView& token) = 0;
    virtual std::string EscapeText(std::string_view text) = 0;

    // Applies the writer to one token: its opening markup, its escaped text as one piece
    // (empty or not), its closing markup. No memory of the token before.
    void operator()(const TokenView& token) {
        OpenFormat(token);
        appendEscaped(token.text);
        CloseFormat(token);
    }

protected:
    ~TokenToOutput() = default;
    // Appends the escaped text as one piece; a writer may build it in place instead of
    // through a temporary string.
    virtual void appendEscaped(std::string_view text) { pieces_->append(EscapeText(text)); }

    PieceList* pieces_;
};

// Pieces kept joined, with the length of each, so that they are appended in one step.
struct MarkupPieces {
    static constexpr std::size_t maxPieces = 5; // four control words and a separating space
    std::string joined;
    std::array<std::uint8_t, maxPieces> lengths{};
    std::size_t count = 0;

    void add(std::string_view piece) {
        joined += piece;
        lengths[count++] = static_cast<std::uint8_t>(piece.size());
    }
};

// The markup of each element for one render, built from Formats when the render starts:
// the render runs on the one thread that edits Formats, so it sees a single state of the
// table, and each tag text is built once rather than once per token.
struct ElementMarkup {
    MarkupPieces open;
    MarkupPieces close;

    void addOpen(std::string_view piece) { open.add(piece); }
    void addClose(std::string_view piece) { close.add(piece); }
    std::size_t length() const { return open.joined.size() + close.joined.size(); }
};
using MarkupTable = std::array<ElementMarkup, elementCount>;

inline void appendPieces(PieceList& pieces, const MarkupPieces& markup) {
    if (markup.count == 0) return; // most tokens are plain
    pieces.appendJoined(markup.joined, std::span(markup.lengths.data(), markup.count));
}

// Sizes the piece list for the tokens from the markup each element gets, so that a large
// text does not regrow it.
void reservePieces(PieceList& pieces, const TokenList& tokens, const MarkupTable& markup);

// Applies a writer to every token in order. A template so that a final writer's calls are
// resolved at compile time: they run for every token of the text.
template <class Writer>
void applyToAll(Writer& writer, PieceList& pieces, const TokenList& tokens,
                const MarkupTable& markup) {
    reservePieces(pieces, tokens, markup);
    for (TokenView token : tokens)
        writer(token);
}

// One exactly sized block: prefix, every piece in order, suffix and a NUL. Throws
// std::bad_alloc when the block cannot be allocated or locked.
GlobalHandle JoinPieces(std::string prefix, const PieceList& pieces, std::string suffix);

} // namespace tintwell
