#pragma once

#include "TestSupport.h"
#include "writers/PieceList.h"

#include <string>
#include <vector>

namespace tintwell::test {

template <class Writer> std::vector<std::string> piecesOf(Element element, std::string_view text) {
    PieceList pieces;
    Writer writer(&pieces);
    writer(TokenView{element, text});
    std::vector<std::string> out;
    for (std::string_view p : pieces)
        out.emplace_back(p);
    return out;
}

inline TokenList tokensOf(std::initializer_list<Tok> toks) {
    TokenList list;
    for (const Tok& t : toks)
        list.append(*elementOfLetter(t.code), t.text);
    return list;
}

} // namespace tintwell::test
