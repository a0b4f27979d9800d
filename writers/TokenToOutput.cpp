#include "TokenToOutput.h"

#include <cstring>
#include <new>

namespace tintwell {

void reservePieces(PieceList& pieces, const TokenList& tokens, const MarkupTable& markup) {
    std::array<std::size_t, elementCount + 1> perElement{};
    for (TokenView token : tokens)
        ++perElement[static_cast<std::size_t>(toInt(token.element))];
    std::size_t bytes = tokens.joinedText().size();
    std::size_t count = tokens.count();
    for (std::size_t e = 0; e < markup.size(); ++e) {
        bytes += perElement[e] * markup[e].length();
        count += perElement[e] * (markup[e].open.count + markup[e].close.count);
    }
    pieces.reserve(bytes, count); // escaping may still grow the text
}

GlobalHandle JoinPieces(std::string prefix, const PieceList& pieces, std::string suffix) {
    const std::size_t total = prefix.size() + pieces.totalLength() + suffix.size();
    GlobalBlock block(globalmem::allocate(total + 1));
    if (!block) throw std::bad_alloc();
    {
        GlobalBlockLock lock(block.get());
        char* out = lock.chars();
        if (!out) throw std::bad_alloc();
        std::memcpy(out, prefix.data(), prefix.size());
        out += prefix.size();
        // The pieces are stored back to back already, in list order.
        const std::string_view body = pieces.joined();
        std::memcpy(out, body.data(), body.size());
        out += body.size();
        std::memcpy(out, suffix.data(), suffix.size());
        out[suffix.size()] = '\0';
    }
    return block.release();
}

} // namespace tintwell
