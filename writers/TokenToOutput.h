// The writer framework: a writer wraps every token in the markup of its element's format,
// appending to a PieceList; JoinPieces then makes the pieces one global memory block.
#pragma once

#include "PieceList.h"
#include "core/Formats.h"
#include "core/GlobalMemory.h"
#include "core/Token.h"

#include <array>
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

// The markup of each element for one render, built from Formats when the render starts:
// the render runs on the one thread that edits Formats, so it sees a single state of the
// table, and each tag text is built once rather than once per token.
struct ElementMarkup {
    static constexpr std::size_t maxPieces = 5; // four control words and a separating space
    std::array<std::string, maxPieces> open;
    std::array<std::string, maxPieces> close;
    std::size_t openCount = 0;
    std::size_t closeCount = 0;

    void addOpen(std::string piece) { open[openCount++] = std::move(piece); }
    void addClose(std::string piece) { close[closeCount++] = std::move(piece); }
    std::size_t length() const;
};
using MarkupTable = std::array<ElementMarkup, elementCount>;

void appendPieces(PieceList& pieces, const std::array<std::string, ElementMarkup::maxPieces>& texts,
                  std::size_t count);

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
